// Whole games in-process: the title screen, golden transcripts and what
// holds over every game.
#include <gtest/gtest.h>
