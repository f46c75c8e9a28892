// What happens when an exception leaves the program: it ends at once, as the runtime's own handler
// ends it, but without that handler's message. The runtime's handler writes the exception's type to
// the standard error output, which a windowed program does not have, and to name the type it brings
// the C++ name demangler with it: about 48 KB of the executable. Every installer executable links
// this file directly (an archive member would come too late to take the runtime's place).
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
