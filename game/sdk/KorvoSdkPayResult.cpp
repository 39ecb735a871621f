/*
 * Turns a payment result into granted goods and one analytics event. The product identifier of a
 * successful payment is split at its dots and parsed into a grant, a kind with an amount, and that
 * grant is then handed to the manager that keeps goods of its kind. Parsing touches no game state,
 * so it can be used on its own to ask what an identifier means. An exception thrown while granting
 * is logged and does not stop the event.
 */
#include "sdk/KorvoSdkPayResult.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/CoinManager.h"
#include "foundation/IapEvents.h"
#include "foundation/MySDKManager.h"
#include "foundation/RemoveAdsManager.h"
#include "foundation/SkillManager.h"
#include "foundation/SkinCatalog.h"
#include "foundation/SkinOwnership.h"
#include "sdk/KVItems.h"

namespace Korvo {
namespace {

// Empty pieces are kept and there is always at least one: "coins." gives "coins" and "", an empty
// text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// A decimal integer as the store's identifiers write it: blanks around it and a sign allowed.
std::optional<int> ParseInt(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // std::from_chars takes a leading minus but no plus, so the plus is stepped over by hand.
    if (*begin == '+') ++begin;
    int value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    // Trailing text ("12a"), a lone "+" and a number too large for int are refused whole, so half
    // of a malformed number is never used.
    if (ec != std::errc{} || stop != end || begin == end) return std::nullopt;
    return value;
}

}  // namespace

KorvoSdkPayResult::Grant KorvoSdkPayResult::ParseProductId(const std::string& productId) {
    using Kind = Grant::Kind;
    const std::vector<std::string> pieces = Split(productId, '.');
    if (pieces.size() < 2) return {};
    const std::string& type = pieces[0];
    if (type == "coins") {
        const auto coins = ParseInt(pieces[1]);
        // Zero, negative or unreadable amounts fall through to the empty grant at the end.
        if (coins && *coins >= 1) return {Kind::Coins, *coins};
    } else if (type == "skill") {
        if (pieces.size() < 3) return {};
        // More lenient than coins: "skill.speed.x" and "skill.speed.0" both grant 1, while
        // "skill.speed.3" grants 3.
        const int count = std::max(ParseInt(pieces[2]).value_or(1), 1);
        if (pieces[1] == "speed") return {Kind::SpeedSkill, count};
        if (pieces[1] == "strength") return {Kind::StrengthSkill, count};
    } else if (type == "skin") {
        const auto index = ParseInt(pieces[1]);
        if (index && *index >= 0) return {Kind::Skin, *index};
    } else if (type == "removeads") {
        // The second piece must be there, because of the size check above, but its text is not
        // looked at.
        return {Kind::RemoveAds, 0};
    }
    return {};
}

void KorvoSdkPayResult::Deliver(const Grant& grant) {
    using Kind = Grant::Kind;
    switch (grant.kind) {
        case Kind::Coins:
            if (CoinManager* coins = CoinManager::Instance()) coins->AddCoins(grant.amount);
            break;
        case Kind::SpeedSkill:
            if (SkillManager* skills = SkillManager::Instance()) skills->AddSpeedSkillCount(grant.amount);
            break;
        case Kind::StrengthSkill:
            if (SkillManager* skills = SkillManager::Instance()) skills->AddStrengthSkillCount(grant.amount);
            break;
        case Kind::Skin:
            // A skin the catalogue does not hold would be owned for nothing and never worn.
            if (grant.amount >= SkinCatalog::KnownSkinCount()) {
                engine::Log::Warning("[IAP] 未知皮肤，不予发放: " + std::to_string(grant.amount));
                break;
            }
            // Ownership is recorded before the event goes out, so a listener that reads it finds
            // the skin already owned.
            SkinOwnership::SetOwned(grant.amount, true);
            IapEvents::NotifyPurchased();
            break;
        case Kind::RemoveAds:
            RemoveAdsManager::SetRemoved(true);
            MySDKManager::HideBanner();
            IapEvents::NotifyPurchased();
            break;
        case Kind::Nothing: break;
    }
}

void KorvoSdkPayResult::OnPayResult(const PayResult& payResult) {
    std::string action = "fail";
    if (payResult.success) {
        try {
            Deliver(ParseProductId(payResult.productId));
        } catch (const std::exception& e) {
            engine::Log::Warning("[IAP] 发放奖励解析异常: " + std::string(e.what()));
        } catch (...) {
            engine::Log::Warning("[IAP] 发放奖励解析异常: ");
        }
        // Tells how the payment went, not the grant: an identifier that grants nothing is still
        // reported as "success".
        action = "success";
    }
    MySDKManager::Track("IAP", KVItems{{"iap_action", action}, {"iap_id", payResult.productId}});
}

}  // namespace Korvo
