/*
 * Declares small component classes, each with a Reflect function that registers its fields,
 * requirements and flags through a ClassBuilder. The marker given beside a member in Reflect, not
 * the C++ declaration, tells the checked base which values to excuse and which handles to link.
 * Derived fixtures register their own additions and leave the inherited fields to the base class's
 * Reflect. The value a member starts with matters as much as its marker, since some classes are
 * meant to pass and others to report a problem.
 */
#pragma once
// Checked classes for the tests of the checked base. Their wake-up hooks write an information
// line, so that one captured log shows the checks' messages and the hooks in order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "game/checked/CheckedBehaviour.h"

namespace checked_test {

// Calm has the value 0 and Cheerful the value 1, so a Mood field set to Calm is the enum form of
// the zero case.
enum class Mood : std::int32_t { Calm, Cheerful };

// Plain components that checked classes require.
class Partner : public engine::Component {
    ENGINE_CLASS(Partner, engine::Component)
    static void Reflect(engine::ClassBuilder<Partner>&) {}
};
// Being a Partner, it can be held by a Handle<Partner>, which lets a test see how a requirement or
// a link treats a derived type.
class SpecialPartner : public Partner {
    ENGINE_CLASS(SpecialPartner, Partner)
    static void Reflect(engine::ClassBuilder<SpecialPartner>&) {}
};
// Shares no base with Partner below engine::Component, so a Helper on an object cannot stand in
// for a required Partner.
class Helper : public engine::Component {
    ENGINE_CLASS(Helper, engine::Component)
    static void Reflect(engine::ClassBuilder<Helper>&) {}
};

// Starts with the component's own Location(), so lines from several objects stay apart in one log.
// Tests compare this text, so a change of the suffix changes what they must expect.
inline std::string OnAwakeLine(const game::CheckedBehaviour& c) {
    return c.Location() + " OnAwake";
}

// Named like the game's touch source, with its one checked number.
class TouchScreen : public game::CheckedBehaviour {
    ENGINE_CLASS(TouchScreen, game::CheckedBehaviour)
public:
    // Registered without a marker, so neither zero nor a negative number is excused.
    float tapTolerancePixels = 10;

protected:
    void OnAwake() override { engine::Log::Info(OnAwakeLine(*this)); }

private:
    static void Reflect(engine::ClassBuilder<TouchScreen>& b) {
        b.Field("tapTolerancePixels", &TouchScreen::tapTolerancePixels);
    }
};

// One field per kind and marker; every default passes the checks.
class Knobs : public game::CheckedBehaviour {
    ENGINE_CLASS(Knobs, game::CheckedBehaviour)
public:
    // The numbers start at 1, so a test can set one field to 0 or -1 and see the effect of that
    // field's marker alone. Fields come in pairs: a 0 in count and in zeroAllowed differs only by
    // CanBeZero.
    std::int32_t count = 1;
    std::int32_t zeroAllowed = 1;
    float speed = 1;
    // Excused for negative numbers but not for zero; anyValue below carries both markers.
    float negativeAllowed = 1;
    double ratio = 1;
    double anyValue = 1;
    Mood mood = Mood::Cheerful;
    Mood moodZeroAllowed = Mood::Cheerful;
    std::string title = "title";
    std::string optionalTitle = "title";
    std::int64_t wide = 1;
    bool flag = true;
    engine::Color tint;
    engine::Vector3 offset{1, 1, 1};
    engine::Handle<engine::SceneObject> target;
    std::shared_ptr<engine::Sprite> picture;
    // Three lists of one type, told apart by their markers. optionalLinks is excused for null
    // entries but not for being empty, and emptyAllowedLinks the other way round, so a list with
    // one null handle and a list with nothing in it are separate cases.
    std::vector<engine::Handle<engine::SceneObject>> links;
    std::vector<engine::Handle<engine::SceneObject>> optionalLinks;
    std::vector<engine::Handle<engine::SceneObject>> emptyAllowedLinks;
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    std::vector<std::int32_t> numbers;
    // These three are public in C++ so that tests can write them. What sets them apart is the
    // marker in Reflect: HideInInspector, NonSerialized and Private.
    std::int32_t hidden = 1;
    std::int32_t transient = 1;
    std::int32_t secret = 1;
    // One value shared by all Knobs and KnobsChild objects. A test that changes it must put it
    // back, or later tests in the same process see the change.
    static inline std::int32_t sharedLimit = 1;

private:
    static void Reflect(engine::ClassBuilder<Knobs>& b) {
        using namespace engine;
        // The compiler does not compare the text name with the member pointer beside it, so a
        // renamed member needs both changed by hand. Markers are bit flags and are joined with |,
        // as for anyValue.
        b.Field("count", &Knobs::count)
            .Field("zeroAllowed", &Knobs::zeroAllowed, CanBeZero)
            .Field("speed", &Knobs::speed)
            .Field("negativeAllowed", &Knobs::negativeAllowed, CanBeNegative)
            .Field("ratio", &Knobs::ratio)
            .Field("anyValue", &Knobs::anyValue, CanBeZero | CanBeNegative)
            .Field("mood", &Knobs::mood)
            .Field("moodZeroAllowed", &Knobs::moodZeroAllowed, CanBeZero)
            .Field("title", &Knobs::title)
            .Field("optionalTitle", &Knobs::optionalTitle, CanBeEmpty)
            .Field("wide", &Knobs::wide)
            .Field("flag", &Knobs::flag)
            .Field("tint", &Knobs::tint)
            .Field("offset", &Knobs::offset)
            .Field("target", &Knobs::target)
            .Field("picture", &Knobs::picture)
            .Field("links", &Knobs::links)
            .Field("optionalLinks", &Knobs::optionalLinks, CanHaveNullElements)
            .Field("emptyAllowedLinks", &Knobs::emptyAllowedLinks, CanBeEmpty)
            .Field("pictures", &Knobs::pictures)
            .Field("numbers", &Knobs::numbers)
            .Field("hidden", &Knobs::hidden, HideInInspector)
            .Field("transient", &Knobs::transient, NonSerialized)
            .Field("secret", &Knobs::secret, Private)
            .StaticField("sharedLimit", &Knobs::sharedLimit);
    }
};

// Inherits the checked fields of Knobs and adds one.
class KnobsChild : public Knobs {
    ENGINE_CLASS(KnobsChild, Knobs)
public:
    std::int32_t extra = 1;

private:
    // Names extra alone; the other fields stay registered in Knobs::Reflect and are not repeated
    // here.
    static void Reflect(engine::ClassBuilder<KnobsChild>& b) { b.Field("extra", &KnobsChild::extra); }
};

// References other checked components: one public, one private, and an array.
class Outer : public game::CheckedBehaviour {
    ENGINE_CLASS(Outer, game::CheckedBehaviour)
public:
    // May be null, as its marker says. _aside below has no such marker, so a null there is not
    // excused even though the field is Private.
    engine::Handle<TouchScreen> buddy;
    // Null entries are excused, but the marker says nothing of an empty list.
    std::vector<engine::Handle<TouchScreen>> crew;
    engine::Handle<TouchScreen> _aside;

protected:
    void OnAwake() override { engine::Log::Info(OnAwakeLine(*this)); }

private:
    static void Reflect(engine::ClassBuilder<Outer>& b) {
        b.Field("buddy", &Outer::buddy, engine::CanBeNull)
            .Field("crew", &Outer::crew, engine::CanHaveNullElements)
            .Field("_aside", &Outer::_aside, engine::Private);
    }
};

// Two of these may refer to each other.
class Pair : public game::CheckedBehaviour {
    ENGINE_CLASS(Pair, game::CheckedBehaviour)
public:
    // Lets A.other be B while B.other is A, so a check that follows references has to cope with
    // coming back to where it began.
    engine::Handle<Pair> other;
    // Zero without a CanBeZero marker, so a Pair carries a failing value until a test sets it.
    std::int32_t count = 0;

private:
    static void Reflect(engine::ClassBuilder<Pair>& b) {
        b.Field("other", &Pair::other).Field("count", &Pair::count);
    }
};

// Added while the game runs: no linking, no checks.
class LateAdded : public game::CheckedBehaviour {
    ENGINE_CLASS(LateAdded, game::CheckedBehaviour)
public:
    engine::Handle<Partner> partner;
    // Would fail the zero check if checks ran, just as partner would be filled if linking ran. A
    // null partner and a log without complaints therefore show that both were skipped.
    std::int32_t count = 0;

protected:
    void OnAwake() override { engine::Log::Info(OnAwakeLine(*this)); }

private:
    static void Reflect(engine::ClassBuilder<LateAdded>& b) {
        // CanBeAddedInRuntime is a flag of the class, set through Flags, whereas AutoLink belongs
        // to a single field.
        b.Requires<Partner>()
            .Flags(engine::CanBeAddedInRuntime)
            .Field("partner", &LateAdded::partner, engine::AutoLink)
            .Field("count", &LateAdded::count);
    }
};

// A field is linked when it is marked AutoLink and its type is among the class's requirements.
// partner, partners and _privatePartner meet both conditions; helper lacks the requirement and
// unmarked lacks the marker.
class Linker : public game::CheckedBehaviour {
    ENGINE_CLASS(Linker, game::CheckedBehaviour)
public:
    engine::Handle<Partner> partner;
    std::vector<engine::Handle<Partner>> partners;
    engine::Handle<Helper> helper;     // linked, but Helper is not required: left alone
    engine::Handle<Partner> unmarked;  // not AutoLink: left alone
    // Adds Private and HideInInspector to AutoLink, to show whether a link depends on the field
    // being visible.
    engine::Handle<Partner> _privatePartner;

private:
    static void Reflect(engine::ClassBuilder<Linker>& b) {
        using namespace engine;
        b.Requires<Partner>()
            .Field("partner", &Linker::partner, AutoLink)
            .Field("partners", &Linker::partners, AutoLink)
            .Field("helper", &Linker::helper, AutoLink)
            .Field("unmarked", &Linker::unmarked)
            .Field("_privatePartner", &Linker::_privatePartner, AutoLink | Private | HideInInspector);
    }
};

// Requires nothing itself; its subclass does.
class BaseLinker : public game::CheckedBehaviour {
    ENGINE_CLASS(BaseLinker, game::CheckedBehaviour)
public:
    engine::Handle<Partner> partner;
    // Same type and link marker as partner, but Private, so a test can compare how the two
    // inherited fields fare when ChildLinker brings the requirement.
    engine::Handle<Partner> _own;

private:
    static void Reflect(engine::ClassBuilder<BaseLinker>& b) {
        using namespace engine;
        b.Field("partner", &BaseLinker::partner, AutoLink)
            .Field("_own", &BaseLinker::_own, AutoLink | Private);
    }
};
class ChildLinker : public BaseLinker {
    ENGINE_CLASS(ChildLinker, BaseLinker)
public:
    engine::Handle<Helper> helper;

private:
    static void Reflect(engine::ClassBuilder<ChildLinker>& b) {
        // No field of this class holds a Partner; that requirement serves the AutoLink fields
        // inherited from BaseLinker.
        b.Requires<Helper, Partner>().Field("helper", &ChildLinker::helper, engine::AutoLink);
    }
};

// Requires a partner for its private field; its subclass requires nothing.
class RequiringBase : public game::CheckedBehaviour {
    ENGINE_CLASS(RequiringBase, game::CheckedBehaviour)
public:
    engine::Handle<Partner> _mine;

private:
    static void Reflect(engine::ClassBuilder<RequiringBase>& b) {
        b.Requires<Partner>().Field("_mine", &RequiringBase::_mine, engine::AutoLink | engine::Private);
    }
};
// Adds no field and no requirement, so a link found on a PlainChild must come from what
// RequiringBase registered, its private field included.
class PlainChild : public RequiringBase {
    ENGINE_CLASS(PlainChild, RequiringBase)
    static void Reflect(engine::ClassBuilder<PlainChild>&) {}
};

// Links every partner and has a field that fails its check, to count validations.
class Relinker : public game::CheckedBehaviour {
    ENGINE_CLASS(Relinker, game::CheckedBehaviour)
public:
    std::vector<engine::Handle<Partner>> partners;
    // Left at 0 without CanBeZero, so a validation of this object has something to report and the
    // reports can be counted.
    std::int32_t count = 0;

private:
    static void Reflect(engine::ClassBuilder<Relinker>& b) {
        b.Requires<Partner>()
            .Field("partners", &Relinker::partners, engine::AutoLink)
            .Field("count", &Relinker::count);
    }
};

}  // namespace checked_test
