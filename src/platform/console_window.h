// When the game's console window waits for Enter before it closes: the
// decision alone, free of the system, so that it can be tested anywhere.
#pragma once

// Which of the standard streams are the console; the others are redirected
// to a file or a pipe.
struct console_streams {
    bool input;
    bool output;
    bool error;
};

// Whether the game waits for Enter before its console window closes. A
// window that it has to itself (it is the console's one process, as when
// Explorer starts it) would vanish with the verdict still unread. A console
// that the player opened stays open anyway, and a redirected stream means a
// script, which must never be kept waiting.
constexpr bool waits_before_closing(unsigned long console_processes, console_streams on_console)
{
    return console_processes == 1 && on_console.input && on_console.output && on_console.error;
}
