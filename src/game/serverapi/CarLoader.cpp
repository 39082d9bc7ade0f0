/*
 * Chains the requests: next asks for one car, and its reply stores the car and calls next again
 * until the list is empty. The batch number captured with each request tells a current reply from
 * an old one.
 */
#include "serverapi/CarLoader.h"

#include "context/GameContext.h"
#include "core/logging/Logger.h"
#include "model/car/CarDefinition.h"
#include "serverapi/ServerAPI.h"

void CarLoader::loadCars(const std::vector<std::string>& ids, std::function<void()> finishedCB) {
  ++_batch;
  _remaining = ids;
  _finished = std::move(finishedCB);
  next();
}

void CarLoader::next() {
  if (_remaining.empty()) {
    // The callback is moved out and cleared before it runs, so it sees busy() as false and may
    // start a new batch itself.
    std::function<void()> done = std::move(_finished);
    _finished = nullptr;
    if (done) done();
    return;
  }
  ServerAPI* api = ServerAPI::Instance();
  if (!api) {
    Logger::LogError("CarLoader: no server client");
    return;
  }
  const std::string id = _remaining.back();
  _remaining.pop_back();
  const uint64_t batch = _batch;
  api->loadCarModel(id, [this, batch, id](const nlohmann::json& reply) {
    auto car = std::make_shared<CarDefinition>();
    car->initFromObject(&reply);
    GameContext* ctx = GameContext::Instance();
    if (!car->dbId()) {
      Logger::LogError("CarLoader: the car reply for " + id + " has no id, not stored");
    } else if (ctx) {
      ctx->carDefinitions()[*car->dbId()] = car;
    }
    if (batch == _batch) next();
  });
}
