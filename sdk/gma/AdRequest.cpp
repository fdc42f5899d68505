/*
 * Joins the extras into one text, putting a comma before every pair but the first.
 */
#include "sdk/gma/AdRequest.h"

namespace sdk::gma {

std::string AdRequest::ExtrasText() const {
    std::string out;
    for (const auto& [k, v] : _extras) out += (out.empty() ? "" : ",") + k + "=" + v;
    return out;
}

}  // namespace sdk::gma
