#include "app/command_line.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view Help = "Usage: klurva [OPTION]\n"
                                  "A code-breaking board game with four hidden coloured balls.\n"
                                  "\n"
                                  "  --marks    start with the colours' marks on the balls\n"
                                  "             (the key M switches them on and off)\n"
                                  "  -h, --help print this help and end\n"
                                  "  --version  print the version and end\n";

// One format string rather than pieces joined: the compiler stores a joined literal's short
// pieces as immediates, and the binary's strings then show torn words.
constexpr const char *RefusalFormat =
        "klurva: unknown option '%.*s' (klurva --help lists the options)\n";

CommandLine refusal(std::string_view what)
{
    const int shown = static_cast<int>(what.size());
    std::string text(
            static_cast<std::size_t>(std::snprintf(nullptr, 0, RefusalFormat, shown, what.data())),
            '\0');
    std::snprintf(text.data(), text.size() + 1, RefusalFormat, shown, what.data());
    return { CommandLine::Answer::Refuse, false, std::move(text) };
}

} // namespace

CommandLine readCommandLine(int argc, const char *const *argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The first answer that ends the game wins; an unknown option ends it whatever came
        // before, so that a typing error is never taken for a game.
        if (argument == "--help" || argument == "-h") {
            if (line.answer == CommandLine::Answer::Play)
                line = { CommandLine::Answer::Help, false, std::string(Help) };
        } else if (argument == "--version") {
            if (line.answer == CommandLine::Answer::Play)
                line = { CommandLine::Answer::Version, false, "klurva " KLURVA_VERSION "\n" };
        } else if (argument == "--marks") {
            line.marks = true;
        } else {
            return refusal(argument);
        }
    }
    return line;
}

int answer(const CommandLine &line)
{
    const bool refused = line.answer == CommandLine::Answer::Refuse;
    std::fputs(line.text.c_str(), refused ? stderr : stdout);
    std::fflush(refused ? stderr : stdout);
    return refused ? UsageStatus : 0;
}
