// An updater whose entry throws: a standard exception with a text, or something that is no
// standard exception at all.
#include <stdexcept>

extern "C" __attribute__((visibility("default"))) int _Trelvik(const char*, const char*,
                                                               const char*, int)
{
#ifdef TRELVIK_THROWS_TEXT
    throw std::runtime_error("no network");
#else
    throw 42;
#endif
}
