/*
 * Starts the windowed game and returns RunGame's result as exit code.
 */
#include "GameMain.h"

int main(int argc, char** argv) { return tarrowin::RunGame(argc, argv, true); }
