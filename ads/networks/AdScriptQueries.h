#pragma once
// The format queries of a network adapter over its scripts in use.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ads/contracts/AdsType.h"
#include "ads/contracts/BaseAdScript.h"

namespace ads::AdScriptQueries {

// The scripts of `all` whose format is among `adsTypes`, in the order of `all`.
std::vector<BaseAdScript*> InUse(const std::vector<AdsType>& adsTypes, const std::vector<BaseAdScript*>& all);

// The first script of `adsType` is ready; false when none serves it. More than one script of a
// format is a build mistake, reported in the editor in red ("few <network> scripts").
bool IsReadyForShow(const std::vector<BaseAdScript*>& scripts, AdsType adsType, std::string_view network);
// Any script of `adsType` is on screen.
bool IsExecutionNow(const std::vector<BaseAdScript*>& scripts, AdsType adsType, std::string_view network);

}  // namespace ads::AdScriptQueries
