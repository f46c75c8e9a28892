#pragma once
// The user-interface module of the run: the instance from which every window class, dialog template
// and resource of the wizard is loaded.

#include <windows.h>

namespace platform::ui {

class AppModule {
public:
    explicit AppModule(HINSTANCE instance);
    ~AppModule();
    AppModule(const AppModule&) = delete;
    AppModule& operator=(const AppModule&) = delete;

    // Ends the module's use before the objects built over it are destroyed.
    void Terminate();

    // The instance of the running module; null outside a module's lifetime.
    static HINSTANCE Instance();

private:
    bool active_ = true;
};

}  // namespace platform::ui
