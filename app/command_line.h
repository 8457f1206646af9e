// What the command line asks of the game, read before anything else so that it answers with no
// display: the options, the help and the version, and one line for an option it does not know.
#pragma once

#include <string>

struct CommandLine
{
    enum class Answer { Play, Help, Version, Refuse };
    Answer answer = Answer::Play;
    // Start with the colours' marks on; nothing is stored, so the option is the setting.
    bool marks = false;
    // What to print before ending, with its newline: the help or the version on stdout, the
    // refusal on stderr; empty when the game is played.
    std::string text;
};

// The exit status for an option the game does not know, as command-line tools use it.
inline constexpr int UsageStatus = 2;

CommandLine readCommandLine(int argc, const char *const *argv);
// Prints the help, the version or the refusal where it belongs; the exit status.
int answer(const CommandLine &line);
