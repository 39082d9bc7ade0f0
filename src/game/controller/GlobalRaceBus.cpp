#include "controller/GlobalRaceBus.h"

#include "core/GlobalEventDispatcher.h"

platform::ListenerId GlobalRaceBus::listen(const std::string& name, platform::Listener listener) {
  // The bus counts a (name, owner) pair once; a fresh owner per listener.
  const void* owner = reinterpret_cast<const void*>(_nextOwner++);
  return GlobalEventDispatcher::Instance().addEventListener(name, owner, std::move(listener));
}

void GlobalRaceBus::unlisten(platform::ListenerId id) { GlobalEventDispatcher::Instance().removeEventListener(id); }

void GlobalRaceBus::raise(const std::string& name, std::any data) {
  GlobalEventDispatcher::Instance().dispatchEventWith(name, false, std::move(data));
}
