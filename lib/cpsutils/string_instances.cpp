// The program's own copies of the string classes' functions.
//
// The standard library's headers declare these classes instantiated in the library, so every use
// calls the library's copy; and the linker keeps every function of a library object whose unwind
// table it keeps, that is the whole class, about 35 KB for each. Instantiated here instead, they are
// part of the program, and the link-time optimiser keeps only the functions something calls.
#include <string>

template class std::basic_string<wchar_t>;
template class std::basic_string<char>;
