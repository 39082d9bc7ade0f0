#include "statemachines/application/WarmUpPools.h"

#include "core/pool/ObjectPoolID.h"

namespace {
const WarmUpPools::Entry kPools[] = {
    {ObjectPoolID::TF_POOL_ID, true},
    {ObjectPoolID::INV_TRACKMESH_POOL_ID, true},
    {ObjectPoolID::ANIMATION_LEVELUP, false},
    {ObjectPoolID::ANIMATION_HEATSPHERE, false},
    {ObjectPoolID::ANIMATION_RESOURCEBUILDING, false},
    {ObjectPoolID::ANIMATION_DEBRIS, false},
    {ObjectPoolID::ANIMATION_THUNDER, false},
    {ObjectPoolID::ANIMATION_SMALLACC, false},
    {ObjectPoolID::ANIMATION_MEDIUMACC, false},
    {ObjectPoolID::ANIMATION_LARGEACC, false},
    {ObjectPoolID::ANIMATION_SMALLCOIN, false},
    {ObjectPoolID::ANIMATION_MEDIUMCOIN, false},
    {ObjectPoolID::ANIMATION_GRAVITY, false},
    {ObjectPoolID::ANIMATION_TRIGGER, false},
    {ObjectPoolID::ANIMATION_DRONE, false},
    {ObjectPoolID::ANIMATION_LASER, false},
    {ObjectPoolID::ANIMATION_SUPERSPEED, false},
    {ObjectPoolID::CHAT_MESSAGE_VIEW, false},
    {ObjectPoolID::MECHANIC_FACE, false},
};
}  // namespace

const WarmUpPools::Entry* WarmUpPools::entries(std::size_t& count) {
  count = sizeof(kPools) / sizeof(kPools[0]);
  return kPools;
}
