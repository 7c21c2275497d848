/*
 * Keeps two process-wide values: the pointer to the latest constructed application, and the
 * surface attributes, which can be set before any application exists.
 */
#include "engine/base/Application.h"

namespace engine {
namespace {
Application* instance = nullptr;
ContextAttributes attributes;
}  // namespace

Application* Application::getInstance() { return instance; }
Application::Application() { instance = this; }
Application::~Application() {
    // An older object dying later must not clear a newer one's registration.
    if (instance == this) instance = nullptr;
}
void Application::setContextAttributes(const ContextAttributes& a) { attributes = a; }
ContextAttributes Application::getContextAttributes() { return attributes; }

}  // namespace engine
