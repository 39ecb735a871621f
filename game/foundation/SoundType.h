#pragma once
#include <string>

namespace Tarrowin::Audio {

// Every sound effect of the game; the values are saved in the sound lists of scenes.
enum class SoundType {
    ButtonClick = 0,
    HeroKick = 1,
    HeroDeath = 2,
    EnemyHit = 3,
    Victory = 4,
    Defeat = 5,
    GlassBreak = 6,
    WoodBreak = 7,
    GateRetract = 8,
    SpiderWebShoot = 9,
    BombExplosion = 10,
    BombThrow = 11,
    CoinCollect = 12,
};

// The value's name as written in scenes and logs ("HeroKick"); its number for unknown values.
std::string SoundTypeName(SoundType type);

}  // namespace Tarrowin::Audio
