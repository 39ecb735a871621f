#include "GameMain.h"

int tarrowin::RunGame(int, char**, bool) { return 0; }
