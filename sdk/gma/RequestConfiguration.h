/*
 * Collects request settings in a builder and copies them into a configuration that has getters but
 * no setters.
 */
#pragma once
// Settings for every later ad request: the child-directed tag and the test devices.
#include <optional>
#include <string>
#include <vector>

#include "sdk/gma/GmaTypes.h"

namespace sdk::gma {

class RequestConfiguration {
public:
    class Builder {
    public:
        Builder& SetTagForChildDirectedTreatment(TagForChildDirectedTreatment tag) {
            _tag = tag;
            return *this;
        }
        // Replaces any earlier list; it does not add to it.
        Builder& SetTestDeviceIds(std::vector<std::string> ids) {
            _testDeviceIds = std::move(ids);
            return *this;
        }
        RequestConfiguration build() const;

    private:
        TagForChildDirectedTreatment _tag = TagForChildDirectedTreatment::Unspecified;
        std::vector<std::string> _testDeviceIds;
    };

    // Unspecified unless the builder set it.
    TagForChildDirectedTreatment GetTagForChildDirectedTreatment() const { return _tag; }
    // The reference is valid only while this configuration lives, so copy the list when reading it
    // from a temporary.
    const std::vector<std::string>& GetTestDeviceIds() const { return _testDeviceIds; }

private:
    TagForChildDirectedTreatment _tag = TagForChildDirectedTreatment::Unspecified;
    std::vector<std::string> _testDeviceIds;
};

// Copies the fields and leaves the builder as it was, so it can build again; later changes to the
// builder do not reach configurations already built.
inline RequestConfiguration RequestConfiguration::Builder::build() const {
    RequestConfiguration c;
    c._tag = _tag;
    c._testDeviceIds = _testDeviceIds;
    return c;
}

}  // namespace sdk::gma
