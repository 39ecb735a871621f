#pragma once

// The skin the player wears, by catalogue index.
class SkinSave {
public:
    static constexpr const char* KeyIndex = "tarrowin.skin.selectedIndex";

    static int LoadSelectedIndex(int defaultIndex);
    static void SaveSelectedIndex(int index);
};
