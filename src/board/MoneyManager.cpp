/*
 * Works out what a finished chain pays in gold and gems, shows the matching popups, and keeps the
 * player's wallet with its prices and saved state. A chain runs through onChainCompleted, then
 * paySphere and payObstacle for its pieces, then payChainGems. That order matters because the
 * first call clears the shared chain gain and sets the boost flag, the middle ones add gold under
 * that flag, and the last adds gems, reports the sum and drops the flag. Chain gains go to the
 * level totals and the host, not to the wallet, which changes through addToWallet, spend, load and
 * resetProfile.
 */
#include "board/MoneyManager.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/BoardArt.h"
#include "board/BoardHost.h"
#include "board/BoardTutorialSink.h"
#include "board/Bonus.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "data/Stream.h"
#include "data/Titles.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <algorithm>

namespace lv {

namespace {

uint32_t limitOf(uint32_t kind) {
    return kind == ResourceGold ? MoneyManager::kGoldLimit : MoneyManager::kGemLimit;
}

// Font settings are percentages, so a setting of 80 gives a scale of 0.8.
float fontScale(Setting s) {
    return float(setting(s)) / 100.0f;
}

// Strips spaces and tabs from both ends; a string of nothing else comes back empty, because both
// loops stop where the ends meet.
std::u16string trim(std::u16string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == u' ' || s[a] == u'\t'))
        ++a;
    while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t'))
        --b;
    return std::u16string(s.substr(a, b - a));
}

// Accepts plain decimal digits, so a sign, an inner space or an empty token fails. On failure out
// is left untouched.
bool parseUnsigned(const std::u16string& token, uint32_t& out) {
    if (token.empty())
        return false;
    uint64_t v = 0;
    for (char16_t c : token) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + uint64_t(c - u'0');
        // Checked after each digit, so v is at most 32 bits wide before the next multiplication
        // and the 64-bit sum cannot wrap, however long the token is.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    out = uint32_t(v);
    return true;
}

} // namespace

MoneyManager::MoneyManager(const GameSettings& settings) {
    readGoldTable(settings);
    rebuildGemRows(false);
}

// Fills the gold per sphere for chain lengths 0 to 50. Lengths below 3 take the default setting
// and the others start at their own length, so a missing or short GoldSphere list leaves usable
// values behind.
void MoneyManager::readGoldTable(const GameSettings& settings) {
    for (uint32_t i = 0; i <= 50; ++i)
        goldPerSphere_[i] = i < 3 ? uint32_t(setting(Setting::GoldSphere_default)) : i;
    const std::u16string* text = settings.getText(u"GoldSphere");
    if (!text)
        return;
    // One slot more than the 48 lengths from 3 to 50, so that a list that is too long can be
    // noticed and cut back.
    int32_t values[49];
    int n = scanInts(*text, values, 49);
    if (n > 48) {
        logLine(u"Too many GoldSphere parameters");
        n = 48;
    }
    // The list starts at length 3: its first value is for chains of 3, its 48th for chains of 50.
    // Negative values become 0.
    for (int i = 0; i < n; ++i)
        goldPerSphere_[3 + i] = uint32_t(std::max(0, values[i]));
}

// Builds the gem table from the settings, replacing the old one. The dwarf flag swaps the lengths
// needed for the emerald and the single diamond; the other rows are the same either way. Each
// fallback lists amounts by resource kind, for use while the row's own gem is locked.
void MoneyManager::rebuildGemRows(bool dwarf) {
    gemRows_.clear();
    auto row = [&](uint32_t kind, uint32_t count, uint32_t minLength, Setting font, ResourceSet fallback,
                   const char16_t* key) {
        GemRow r;
        r.kind = kind;
        r.count = count;
        r.minLength = minLength;
        r.scale = fontScale(font);
        r.fallback = fallback;
        r.textKey = key;
        gemRows_.push_back(r);
    };
    auto s = [](int32_t v) { return uint32_t(std::max(0, v)); };
    row(ResourceRuby, 1, s(setting(Setting::Ruby)), Setting::FontRuby, ResourceSet{}, u"RubyText");
    row(ResourceSapphire, 1, s(setting(Setting::Saphire)), Setting::FontSapphire,
        ResourceSet{{0, 2, 0, 0, 0}}, u"SapphireText");
    row(ResourceEmerald, 1, s(setting(dwarf ? Setting::DwarfEmerald : Setting::Emerald)),
        Setting::FontEmerald, ResourceSet{{0, 3, 2, 0, 0}}, u"EmeraldText");
    row(ResourceDiamond, 1, s(setting(dwarf ? Setting::DwarfDiamond : Setting::Diamond)),
        Setting::FontDiamond, ResourceSet{{0, 4, 3, 2, 0}}, u"Diamond1Text");
    row(ResourceDiamond, 2, s(setting(Setting::Diamond2)), Setting::FontDiamond, ResourceSet{{0, 5, 4, 3, 0}},
        u"Diamond2Text");
    row(ResourceDiamond, 3, s(setting(Setting::Diamond3)), Setting::FontDiamond, ResourceSet{{0, 7, 5, 4, 0}},
        u"Diamond3Text");
    // Being stable, the sort keeps rows of equal length in the order added above, and gemAward
    // relies on that to let the later row win a tie.
    std::stable_sort(gemRows_.begin(), gemRows_.end(),
                     [](const GemRow& a, const GemRow& b) { return a.minLength < b.minLength; });
}

// Must run before the chain's pieces are paid: it empties the gain of the previous chain and looks
// for a boost anywhere in this one, so that even the spheres ahead of the boost are paid double.
void MoneyManager::onChainCompleted(const std::vector<ChainLink>& chain) {
    chainGain_ = ResourceSet();
    boostInChain_ = false;
    for (const ChainLink& l : chain)
        if (l.ball && l.ball->carries(BonusBoost))
            boostInChain_ = true;
}

// The rim bonus is added before doubling, so it is boosted too: 5 gold plus a rim worth 10 in a
// boosted chain pays 30. With the merchant present the rim's worth comes from a different setting.
uint32_t MoneyManager::paySphere(const Ball& ball, uint32_t chainLength) {
    uint32_t g = goldPerSphere(chainLength);
    if (ball.rim() != RimNone)
        g += uint32_t(std::max(0, ball.owner().environment().has(DwellerMerchant)
                                      ? setting(Setting::MerchantRim)
                                      : setting(Setting::GoldRim)));
    if (boostInChain_)
        g *= 2;
    chainGain_[ResourceGold] += g;
    if (setting(Setting::ShowScore))
        ball.owner().effects().popupAmount(g, art::kPopupFont, ball.x(), ball.y(),
                                           setting(Setting::ShowGoldCoin) != 0);
    return g;
}

// Barrier types other than 0 and 1 pay nothing, and a payment of 0 shows no popup.
uint32_t MoneyManager::payObstacle(const Barrier& barrier) {
    uint32_t g = barrier.type() == 0   ? uint32_t(std::max(0, setting(Setting::GoldObstacle3)))
                 : barrier.type() == 1 ? uint32_t(std::max(0, setting(Setting::GoldObstacle5)))
                                       : 0u;
    if (boostInChain_)
        g *= 2;
    chainGain_[ResourceGold] += g;
    if (setting(Setting::ShowObstacleScore) && g)
        barrier.owner().effects().popupAmount(g, art::kPopupFont, barrier.x(), barrier.y(),
                                              setting(Setting::ShowGoldCoin) != 0);
    return g;
}

// Picks the row with the greatest minimum length that the chain reaches. rowUsed receives that row
// even when its gem is locked, or null when the chain is too short, so the caller must check the
// lock itself.
ResourceSet MoneyManager::gemAward(uint32_t n, const GemRow** rowUsed) const {
    const GemRow* row = nullptr;
    for (const GemRow& r : gemRows_)
        if (r.minLength <= n && (!row || r.minLength >= row->minLength))
            row = &r;
    if (rowUsed)
        *rowUsed = row;
    ResourceSet award;
    if (!row)
        return award;
    // unlockedKinds_ is a count, so kinds with a lower index than it are open.
    if (row->kind < unlockedKinds_) {
        award[row->kind] = row->count;
        return award;
    }
    // Locked: the fallback keeps only its highest kind that is unlocked.
    for (uint32_t k = ResourceKindCount; k-- > 1;)
        if (k < unlockedKinds_ && row->fallback[k]) {
            // With three kinds unlocked, the fallback {0, 4, 3, 2, 0} skips kinds 4 and 3 and
            // awards 3 of kind 2, leaving out the 4 of kind 1.
            award[k] = row->fallback[k];
            break;
        }
    return award;
}

// Closes the chain: adds its gems to the gold already gathered, shows the popups and passes the
// whole gain on. Returns gold and gems together.
ResourceSet MoneyManager::payChainGems(const std::vector<ChainLink>& chain, SceneManager& board) {
    const uint32_t n = uint32_t(chain.size());
    const GemRow* row = nullptr;
    ResourceSet award = gemAward(n, &row);
    if (row && row->kind < unlockedKinds_) {
        BoardTutorialSink* tut = board.environment().tutorial;
        // The kind is marked as asked just when a running tutorial takes the request, so a gem
        // first earned without one can still trigger it later.
        if (tut && tut->running() && !gemTutorialAsked_[row->kind]) {
            gemTutorialAsked_[row->kind] = true;
            tut->request(BoardTutorialSink::gemClass(row->kind));
        }
    }
    // Starts at kind 1 because the gold was already doubled piece by piece.
    if (boostInChain_)
        for (uint32_t k = 1; k < ResourceKindCount; ++k)
            award[k] *= 2;
    for (uint32_t k = 1; k < ResourceKindCount; ++k)
        chainGain_[k] += award[k];

    bool lotsShown = false;
    if (setting(Setting::ShowAdditionalMessages)) {
        // Announces round totals within the level: multiples of 10 up to 50 for rubies, of 5 up to
        // 25 for the other gems. It has to run before levelTotals_ takes in this chain, since it
        // compares the total before and after.
        for (uint32_t k = 1; k < ResourceKindCount; ++k) {
            const uint32_t step = k == ResourceRuby ? 10u : 5u;
            const uint32_t old = levelTotals_[k];
            for (uint32_t t = 1; t <= 5; ++t) {
                uint32_t threshold = step * t;
                if (threshold <= old)
                    continue;
                if (old + chainGain_[k] >= threshold) {
                    std::u16string name = board.text(formatU16(u"LotsOf%sText", kResourceNames[k]));
                    board.effects().popupText(formatU16(u"%u %s", threshold, name.c_str()), 325.0f, 300.0f,
                                              0.7f);
                    lotsShown = true;
                }
                // Just the first threshold above the old total is tested, so a kind gets at most
                // one message per chain. Going from 8 to 23 rubies announces 10, and the next
                // chain looks at 30.
                break;
            }
        }
    }
    // A locked row whose fallback gave nothing is passed as null, so the chain is labelled like
    // one that earned no gem.
    showChainPopups(chain, board, award.anyGem() || (row && row->kind < unlockedKinds_) ? row : nullptr,
                    lotsShown);
    if (!chain.empty() && chain.back().ball)
        board.effects().flyGems(chainGain_, chain.back().ball->x(), chain.back().ball->y());
    for (uint32_t k = 0; k < ResourceKindCount; ++k)
        levelTotals_[k] += chainGain_[k];
    if (BoardHost* host = board.environment().host)
        host->addLevelTotals(chainGain_);
    boostInChain_ = false;
    return chainGain_;
}

// Shows at most one kind of label, by priority: the last sphere of a colour gone, then silence if
// a round total was just announced, then the gem row's text, then the bare chain length if the
// settings ask for it.
void MoneyManager::showChainPopups(const std::vector<ChainLink>& chain, SceneManager& board,
                                   const GemRow* row, bool lotsShown) {
    if (chain.empty())
        return;
    const uint32_t n = uint32_t(chain.size());
    const Ball* last = chain.back().ball;
    float ax = 325.0f, ay = 300.0f;
    int32_t mode = setting(Setting::InGameMessages);
    if (mode == 3 && last) {
        // A fifth of the way from the last sphere towards (325, 300): a sphere at x = 125 puts the
        // label at x = 165.
        ax = last->x() + (325.0f - last->x()) * 0.2f;
        ay = last->y() + (300.0f - last->y()) * 0.2f;
    } else if (mode != 2) {
        // Any mode but 2, and mode 3 when the last link has no ball, centres the label on the box
        // around the chain's spheres. Mode 2 keeps the fixed point.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const ChainLink& l : chain) {
            if (!l.ball)
                continue;
            x0 = std::min(x0, l.ball->x());
            y0 = std::min(y0, l.ball->y());
            x1 = std::max(x1, l.ball->x());
            y1 = std::max(y1, l.ball->y());
        }
        ax = (x0 + x1) / 2.0f;
        ay = (y0 + y1) / 2.0f;
    }
    ay -= 10.0f;
    if (lotsShown)
        ay += 25.0f;
    GameEntityManager& fx = board.effects();
    if (setting(Setting::ShowAdditionalMessages) && last && board.colourAlive(last->colour()) == 0) {
        // One label for both lines, so they keep their order and spacing when placed.
        fx.popupText(board.text(u"AllSpheresText"), ax, ay + 25.0f, 0.8f, lotsShown ? 0.5f : 0.0f);
        return;
    }
    if (lotsShown)
        return;
    if (row) {
        // A set of bits: 4 shows the gem's text and 2 the chain length, so 6 shows both.
        int32_t type = setting(Setting::LengthIndicationType);
        float y = ay + row->scale * 35.0f;
        if (type & 4)
            fx.popupText(board.text(row->textKey), ax, y, row->scale);
        if (type & 2)
            fx.popupText(chainText(board, n), ax, y, row->scale, (type & 4) ? 0.5f : 0.0f);
        return;
    }
    if (setting(Setting::AlwaysShowLength)) {
        float s = fontScale(Setting::FontNoGem);
        fx.popupText(chainText(board, n), ax, ay + s * 45.0f, s);
    }
}

// Chooses the text by the plural form the number needs, as in Slavic languages: 21 takes Chain1
// and 24 takes Chain234, while 11 to 20 are tested first because 11 or 12 would otherwise match by
// last digit.
const char16_t* MoneyManager::chainTextKey(uint32_t n) {
    if (n >= 11 && n <= 20)
        return u"Chain11to20";
    uint32_t d = n % 10;
    if (d == 1)
        return u"Chain1";
    if (d >= 2 && d <= 4)
        return u"Chain234";
    return u"Chain567890";
}

std::u16string MoneyManager::chainText(const SceneManager& board, uint32_t n) {
    std::u16string text = board.text(chainTextKey(n));
    std::u16string number = formatU16(u"%u", n);
    const std::u16string key = u"$length";
    // The search resumes behind the inserted number, so each placeholder is replaced once and a
    // text with several is filled in completely.
    for (size_t p = text.find(key); p != std::u16string::npos; p = text.find(key, p + number.size()))
        text.replace(p, key.size(), number);
    return text;
}

void MoneyManager::addToWallet(const ResourceSet& set) {
    // Summed wide so that a full wallet cannot wrap round before the cap.
    for (uint32_t k = 0; k < ResourceKindCount; ++k) {
        uint64_t v = uint64_t(wallet_[k]) + uint64_t(set[k]);
        wallet_[k] = uint32_t(std::min<uint64_t>(v, limitOf(k)));
    }
}

bool MoneyManager::canAfford(const ResourceSet& price) const {
    for (uint32_t k = 0; k < ResourceKindCount; ++k)
        if (wallet_[k] < price[k])
            return false;
    return true;
}

// Takes the whole price or nothing. The check covers all kinds before the first subtraction, so a
// refused purchase leaves the wallet as it was and no amount can wrap below zero.
bool MoneyManager::spend(const ResourceSet& price) {
    if (!canAfford(price))
        return false;
    for (uint32_t k = 0; k < ResourceKindCount; ++k) {
        wallet_[k] -= price[k];
        // The running total of spending stops at the 32-bit maximum instead of wrapping round.
        spent_[k] = uint32_t(std::min<uint64_t>(uint64_t(spent_[k]) + price[k], 0xFFFFFFFFull));
    }
    return true;
}

// Reads comma-separated amounts in the order of the resource kinds. False means that there was no
// text at all; bad or surplus fields are logged and the result is still true.
bool MoneyManager::ParsePrice(const std::u16string* text, ResourceSet& price, const char16_t* owner) {
    if (!text) {
        logFormat(u"ParsePrice: %s - missing price info", owner);
        return false;
    }
    uint32_t set = 0;
    size_t pos = 0;
    uint32_t index = 0;
    // The position may equal the size, so that the empty field after a trailing comma is still
    // visited.
    while (pos <= text->size()) {
        size_t comma = text->find(u',', pos);
        std::u16string token = trim(std::u16string_view(*text).substr(
            pos, comma == std::u16string::npos ? std::u16string::npos : comma - pos));
        // An empty last field after at least one other is not counted, so "10,5," reads the same
        // as "10,5".
        if (!(token.empty() && comma == std::u16string::npos && index > 0)) {
            if (index >= ResourceKindCount) {
                logLine(u"BuildingManager: price - too many params");
                logFormat(u"%s: unknown or invalid param: %s", u"ParsePrice", token.c_str());
            } else {
                uint32_t v = 0;
                if (parseUnsigned(token, v)) {
                    price[index] = v;
                    ++set;
                } else {
                    logFormat(u"%s: unknown or invalid param: %s", u"ParsePrice", token.c_str());
                }
            }
            ++index;
        }
        if (comma == std::u16string::npos)
            break;
        pos = comma + 1;
    }
    if (index < ResourceKindCount) {
        logFormat(u"ParsePrice: %s params: only %u of %u params were set", owner, index,
                  uint32_t(ResourceKindCount));
        // Kinds the text does not reach cost nothing: "10,5" sets kinds 0 and 1 and zeroes the
        // rest.
        for (uint32_t k = index; k < ResourceKindCount; ++k)
            price[k] = 0;
    }
    (void)set;
    return true;
}

// One unlocked kind means gold alone, so gem rows award nothing until more are opened.
void MoneyManager::resetProfile() {
    unlockedKinds_ = 1;
    wallet_ = ResourceSet();
    spent_ = ResourceSet();
    for (bool& b : gemTutorialAsked_)
        b = false;
}

// Reads the fields in the order save writes them. If the kind count cannot be read, the current
// state stays unchanged.
bool MoneyManager::load(Stream& in) {
    uint32_t kinds = 1;
    if (in.read(&kinds, 4) != 4)
        return false;
    // Gold is always enabled: 0 kinds would show no resources and pay nothing.
    if (kinds == 0 || kinds > 5) {
        logLine(u"MoneyManager::load...() - Warning! Invalid number of enabled resources");
        kinds = kinds == 0 ? 1 : 5;
    }
    unlockedKinds_ = kinds;
    ResourceSet w, s;
    bool ok = in.read(w.v, sizeof w.v) == sizeof w.v;
    ok = ok && in.read(s.v, sizeof s.v) == sizeof s.v;
    wallet_ = ResourceSet();
    // Amounts from a profile may be anything; keep them inside the limits.
    addToWallet(w);
    spent_ = s;
    return ok;
}

// Writes the raw fields in the order kind count, wallet, spent. Changing the order or sizes here
// needs the same change in load, and each write is skipped once an earlier one has failed.
bool MoneyManager::save(Stream& out) const {
    bool ok = out.write(&unlockedKinds_, 4) == 4;
    ok = ok && out.write(wallet_.v, sizeof wallet_.v) == sizeof wallet_.v;
    ok = ok && out.write(spent_.v, sizeof spent_.v) == sizeof spent_.v;
    return ok;
}

} // namespace lv
