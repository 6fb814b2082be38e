// fontconfig keeps its loaded configuration for the life of the process; the
// labels of the layouts bring it up, and nothing tears it down at exit. That one
// allocation is not a leak of ours, so the leak checker is told to pass over it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
