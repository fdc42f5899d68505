#pragma once
// One ad request: the network extras the program adds ("npa", "max_ad_content_rating").
#include <map>
#include <string>

namespace sdk::gma {

class AdRequest {
public:
    class Builder {
    public:
        Builder& AddExtra(const std::string& key, const std::string& value) {
            _extras[key] = value;
            return *this;
        }
        AdRequest Build() const;

    private:
        std::map<std::string, std::string> _extras;
    };

    const std::map<std::string, std::string>& Extras() const { return _extras; }
    // "key=value,key=value" in key order, for the journal.
    std::string ExtrasText() const;

private:
    std::map<std::string, std::string> _extras;
};

inline AdRequest AdRequest::Builder::Build() const {
    AdRequest r;
    r._extras = _extras;
    return r;
}

}  // namespace sdk::gma
