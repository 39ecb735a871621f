/*
 * Turns a sound type into its name by searching a small fixed table, with the number as the
 * fallback.
 */
#include "foundation/SoundType.h"

#include <utility>

namespace Tarrowin::Audio {
namespace {

// A new enum value needs a row here as well; without one, a value of 13 would be named "13". Order
// does not matter, since the search compares values.
constexpr std::pair<SoundType, const char*> kSoundNames[] = {
    {SoundType::ButtonClick, "ButtonClick"},     {SoundType::HeroKick, "HeroKick"},
    {SoundType::HeroDeath, "HeroDeath"},         {SoundType::EnemyHit, "EnemyHit"},
    {SoundType::Victory, "Victory"},             {SoundType::Defeat, "Defeat"},
    {SoundType::GlassBreak, "GlassBreak"},       {SoundType::WoodBreak, "WoodBreak"},
    {SoundType::GateRetract, "GateRetract"},     {SoundType::SpiderWebShoot, "SpiderWebShoot"},
    {SoundType::BombExplosion, "BombExplosion"}, {SoundType::BombThrow, "BombThrow"},
    {SoundType::CoinCollect, "CoinCollect"},
};

}  // namespace

std::string SoundTypeName(SoundType type) {
    for (const auto& [value, name] : kSoundNames)
        if (value == type) return name;
    return std::to_string(static_cast<int>(type));
}

}  // namespace Tarrowin::Audio
