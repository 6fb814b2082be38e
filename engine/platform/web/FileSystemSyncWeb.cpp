// The page's files live in memory until the page writes the folder to
// IndexedDB after a save; the C library declares syncfs but leaves it out, and
// there is nothing for it to flush.
#include <unistd.h>

extern "C" int syncfs(int)
{
    return 0;
}
