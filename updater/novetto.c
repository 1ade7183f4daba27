/* Stand-in for the outside updater: the program only needs an entry that says false. */

__attribute__((visibility("default"))) int _Trelvik(const char* program, const char* version,
                                                    const char* title, int flag)
{
    (void)program;
    (void)version;
    (void)title;
    (void)flag;
    return 0;
}
