#pragma once
#include <string>
#include <string_view>

namespace shell {

// Base of objects that log under a name: every line reads ScriptName + " - " + text. Derived
// classes set the name (the ad format scripts in their Init) or override its read.
class BaseLogScript {
public:
    virtual ~BaseLogScript() = default;

    virtual std::string ScriptName() const { return _scriptName; }
    virtual void SetScriptName(std::string name) { _scriptName = std::move(name); }
    // An information line.
    virtual void ScriptLog(std::string_view text) const;

protected:
    BaseLogScript() = default;

private:
    std::string _scriptName;
};

}  // namespace shell
