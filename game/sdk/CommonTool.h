#pragma once

namespace Korvo {

class CommonTool {
public:
    // Whether this is an overseas build, which picks the server-time sources.
    static bool IsSeaApp();
};

}  // namespace Korvo
