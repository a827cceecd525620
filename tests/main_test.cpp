// The built game as a player or a script runs it.
#include <gtest/gtest.h>
