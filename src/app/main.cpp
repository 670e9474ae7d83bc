// kinquest: the game's executable. Parses the command line and hands over to GameApp.
#include <iostream>
#include <string>
#include <vector>

// After a standard header, which is what defines __GLIBC__.
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/GameApp.h"

namespace {

// Pictures are megabytes each, made and freed as art comes and goes, some on the raster worker's
// threads. glibc raises its mmap threshold each time such a buffer is freed, so later ones come
// from the heap (a separate one per thread) and freeing them leaves the pages resident: the
// process grew by ~60 MB more with the worker than without. A fixed threshold keeps every
// picture-sized buffer in its own mapping, given back to the system when it is freed. Set once,
// here, because it is a policy of the whole process.
void KeepLargeBuffersReturnable() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    KeepLargeBuffersReturnable();
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << parsed.error << '\n';
        return 2;
    }
    if (parsed.options->help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (parsed.options->version) {
        std::cout << app::VersionText() << '\n';
        return 0;
    }
    app::GameApp game(*parsed.options);
    return game.Run();
}
