// kinquest: the game's executable. Parses the command line and hands over to GameApp.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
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
