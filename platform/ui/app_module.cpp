#include "platform/ui/app_module.h"

namespace platform::ui {

namespace {
HINSTANCE g_instance = nullptr;
}

AppModule::AppModule(HINSTANCE instance) { g_instance = instance; }

AppModule::~AppModule() { Terminate(); }

void AppModule::Terminate() {
    if (active_) g_instance = nullptr;
    active_ = false;
}

HINSTANCE AppModule::Instance() { return g_instance; }

}  // namespace platform::ui
