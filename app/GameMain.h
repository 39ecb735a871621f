#pragma once

namespace tarrowin {
// Shared entry of both executables: parses the command line, builds the application, loads
// the game scene and runs it. Returns the process exit code.
int RunGame(int argc, char** argv, bool windowed);
}  // namespace tarrowin
