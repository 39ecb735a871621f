/*
 * Keeps the selected index as one stored integer, saving the store after each change.
 */
#include "foundation/SkinSave.h"

#include "engine/storage/Prefs.h"

int SkinSave::LoadSelectedIndex(int defaultIndex) { return engine::Prefs().GetInt(KeyIndex, defaultIndex); }

void SkinSave::SaveSelectedIndex(int index) {
    engine::Prefs().SetInt(KeyIndex, index);
    engine::Prefs().Save();
}
