/* An updater that answers TRELVIK_ANSWER and appends what it was called with to
   "trelvik-calls.txt" in its own folder, so a test sees the arguments and the number of calls.
   Built with TRELVIK_NO_ENTRY it exports a near miss of the entry's name instead. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#ifdef TRELVIK_NO_ENTRY
#define TRELVIK_NAME Trelvik
#else
#define TRELVIK_NAME _Trelvik
#endif

__attribute__((visibility("default"))) int TRELVIK_NAME(const char* program, const char* version,
                                                        const char* title, int flag)
{
    Dl_info info;
    if (dladdr((void*)&TRELVIK_NAME, &info) && info.dli_fname) {
        char path[4096];
        const char* slash = strrchr(info.dli_fname, '/');
        size_t folder = slash ? (size_t)(slash - info.dli_fname + 1) : 0;
        if (folder + sizeof "trelvik-calls.txt" <= sizeof path) {
            memcpy(path, info.dli_fname, folder);
            strcpy(path + folder, "trelvik-calls.txt");
            FILE* f = fopen(path, "a");
            if (f) {
                fprintf(f, "%s|%s|%s|%d\n", program, version, title, flag);
                fclose(f);
            }
        }
    }
    return TRELVIK_ANSWER;
}
