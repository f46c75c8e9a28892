# Compiler and linker settings shared by every Windows target: Unicode, XP as the oldest target,
# runtimes linked statically so that the program imports only DLLs that every Windows ships.
add_library(corvane_windows INTERFACE)
target_compile_definitions(corvane_windows INTERFACE
  UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
  _WIN32_WINNT=0x0501 WINVER=0x0501 _WIN32_IE=0x0600)
target_compile_options(corvane_windows INTERFACE -Wall -Wextra)
target_link_options(corvane_windows INTERFACE -static -static-libgcc -static-libstdc++)
target_link_libraries(corvane_windows INTERFACE
  msi wininet wintrust crypt32 version shlwapi shell32 comdlg32 comctl32 ole32 oleaut32 uuid
  gdiplus gdi32 user32 advapi32 kernel32)

# The DLLs an executable of ours may import: those that every Windows from XP to 11 maps from its
# system folder as known DLLs, whatever lies beside the program, and comctl32, whose version 6 the
# manifest takes from the side-by-side store. Every other system DLL (msi, wininet, version,
# gdiplus, wintrust, crypt32, ...) is loaded at run time by full path (platform/system_module.h):
# imported, it would be looked for in the program's folder first.
set(CORVANE_ALLOWED_DLLS
  kernel32 user32 gdi32 comctl32 comdlg32 shell32 shlwapi ole32 oleaut32 advapi32 msvcrt)
