#include "support/TestApplication.h"

namespace testsupport {

// The folder, a base declared first, exists before the application opens it and goes after it.
TestApplication::TestApplication() : TempDir(), engine::Application(Options{TempDir::Path(), true, true}) {}

}  // namespace testsupport
