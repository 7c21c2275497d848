#include "app/StartHook.h"

#include "app/GameApplication.h"
#include "engine/base/Log.h"

extern "C" __attribute__((visibility("default"))) void zelvorin_main(void* /*javaEnvironment*/) {
    engine::logDebug("main: game library loaded");
    // One application object for the life of the process; nothing destroys it.
    if (!engine::Application::getInstance()) new GameApplication();
}
