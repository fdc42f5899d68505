/*
 * Picks ad scripts out of a list by format and asks the matches about their state. Both state
 * queries go through Find, so a duplicate script of a format is reported on each query, which
 * still gives an answer. Nothing is kept between calls.
 */
#include "ads/networks/AdScriptQueries.h"

#include <algorithm>
#include <string>

#include "engine/math/Color.h"
#include "shell/runtime/StringXts.h"

namespace ads::AdScriptQueries {
namespace {

std::vector<BaseAdScript*> Find(const std::vector<BaseAdScript*>& scripts, AdsType adsType, std::string_view query,
                                std::string_view network) {
    std::vector<BaseAdScript*> found;
    for (BaseAdScript* script : scripts)
        if (script->GetAdsType() == adsType) found.push_back(script);
    if (found.size() > 1)
        shell::StringXts::LogEditor("Error in " + std::string(query) + "(AdsType): few " + std::string(network) +
                                        " scripts have ads type " + ToString(adsType),
                                    engine::Color(1, 0, 0));
    return found;
}

}  // namespace

std::vector<BaseAdScript*> InUse(const std::vector<AdsType>& adsTypes, const std::vector<BaseAdScript*>& all) {
    std::vector<BaseAdScript*> used;
    // Walking the scripts rather than the formats means a format listed twice in adsTypes still
    // yields its script once.
    for (BaseAdScript* script : all)
        if (std::find(adsTypes.begin(), adsTypes.end(), script->GetAdsType()) != adsTypes.end()) used.push_back(script);
    return used;
}

bool IsReadyForShow(const std::vector<BaseAdScript*>& scripts, AdsType adsType, std::string_view network) {
    auto found = Find(scripts, adsType, "IsReadyForShow", network);
    // With two scripts of the format, the first not ready and the second ready, this answers
    // false.
    return !found.empty() && found.front()->IsReadyToShow();
}

bool IsExecutionNow(const std::vector<BaseAdScript*>& scripts, AdsType adsType, std::string_view network) {
    for (BaseAdScript* script : Find(scripts, adsType, "IsExecutionNow", network))
        if (script->IsExecutingNow()) return true;
    return false;
}

}  // namespace ads::AdScriptQueries
