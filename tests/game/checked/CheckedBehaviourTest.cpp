/*
 * Pins down what happens to a component between its creation on a dormant object and its OnAwake:
 * required components are linked into fields, field values are validated by their markers, and
 * only then does OnAwake run. A typical test fills in fields while the object sleeps, wakes it,
 * and compares the captured log with the expected lines, so wording, number format and order are
 * all held fixed. Fields have to be set before the wake, since that is when they are checked.
 * Later tests cover the same set-up reached through references, a broadcast message or a direct
 * call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CheckedFixtures.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"

using namespace engine;
using namespace checked_test;

namespace {

// The expected messages are spelled out here, so a change of wording in the engine fails these
// tests. The value comes in as text, which lets a case pin how a number is printed as well.
std::string ZeroError(const std::string& field, const std::string& value, const std::string& location) {
    return field + " is " + value + " in " + location +
           ". It can't be 0. You should set it to something != 0 in the Inspector";
}
std::string NegativeError(const std::string& field, const std::string& value, const std::string& location) {
    return field + " is " + value + " in " + location +
           ". It can't be < 0. You should set it to something >= 0 in the Inspector";
}
std::string EmptyError(const std::string& field, const std::string& location) {
    return field + " is empty in " + location + ". You should set some text for it in the Inspector";
}
// The message names the array but no index, so one line covers any number of nulls in it.
std::string NullElementError(const std::string& field, const std::string& location) {
    return "A null element found in array " + field + " in " + location +
           ". Make sure you set up the links to all array elemens in Inspector";
}
std::string MissingError(const std::string& type, const std::string& location) {
    return "Component " + type + " is required by " + location + " but the component is missing";
}

// Level and text together, for tests where errors and OnAwake lines must come in one exact
// sequence. Comparing only the error texts would lose the order between the two kinds.
struct Line {
    LogLevel level;
    std::string text;
    bool operator==(const Line&) const = default;
};
// googletest finds this by argument lookup and uses it to print lists that differ; a level other
// than the two expected ones shows as "?: ".
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << (l.level == LogLevel::Error ? "E: " : l.level == LogLevel::Info ? "I: " : "?: ") << l.text;
}
// Keeps the order of capture and includes lines of every level, so an unexpected extra line also
// makes a comparison fail.
std::vector<Line> LinesOf(const LogCapture& log) {
    std::vector<Line> out;
    for (const LogLine& l : log.Lines()) out.push_back({l.level, l.text});
    return out;
}

// googletest builds a new fixture for each test, so neither objects nor log lines pass from one
// test to the next.
class CheckedBehaviourTest : public ::testing::Test {
protected:
    // A component on a new dormant object, to be filled in before Wake.
    template <class T>
    T* Dormant(const std::string& objectName, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateDormantObject(objectName, parent, false);
        return o->AddComponent<T>();
    }
    // Declared before the capture, so the capture is destroyed first and the world is torn down
    // after it.
    World world;
    LogCapture log;
};

// ---- Validation -------------------------------------------------------------------------------

TEST_F(CheckedBehaviourTest, EachFieldKindIsCheckedAsItsMarkersSay) {
    const std::string at = "Knobs on object knobs";
    // One row of the table: set changes a component that otherwise has its defaults, and errors is
    // the complete list expected, in order. An empty list means the change must go unreported.
    struct Case {
        const char* what;
        // The world is passed in so that a case can create or destroy the objects its fields point
        // to.
        std::function<void(Knobs&, World&)> set;
        std::vector<std::string> errors;
    };
    // Kept outside the table because the sprite case captures it by reference; it has to live
    // until the loop below has run that case.
    auto image = std::make_shared<const Image>(4, 4);
    const std::vector<Case> cases = {
        {"every default is fine", [](Knobs&, World&) {}, {}},
        {"int zero", [](Knobs& k, World&) { k.count = 0; }, {ZeroError("count", "0", at)}},
        {"int negative", [](Knobs& k, World&) { k.count = -1; }, {NegativeError("count", "-1", at)}},
        {"CanBeZero accepts zero", [](Knobs& k, World&) { k.zeroAllowed = 0; }, {}},
        {"CanBeZero still refuses negatives",
         [](Knobs& k, World&) { k.zeroAllowed = -3; },
         {NegativeError("zeroAllowed", "-3", at)}},
        {"float negative", [](Knobs& k, World&) { k.speed = -2.5f; }, {NegativeError("speed", "-2.5", at)}},
        {"float printed as the double it widens to",
         [](Knobs& k, World&) { k.speed = -0.1f; },
         {NegativeError("speed", "-0.10000000149011612", at)}},
        {"float zero", [](Knobs& k, World&) { k.speed = 0; }, {ZeroError("speed", "0", at)}},
        {"CanBeNegative accepts negatives", [](Knobs& k, World&) { k.negativeAllowed = -7; }, {}},
        {"CanBeNegative still refuses zero",
         [](Knobs& k, World&) { k.negativeAllowed = 0; },
         {ZeroError("negativeAllowed", "0", at)}},
        {"double negative", [](Knobs& k, World&) { k.ratio = -0.25; }, {NegativeError("ratio", "-0.25", at)}},
        {"double zero", [](Knobs& k, World&) { k.ratio = 0; }, {ZeroError("ratio", "0", at)}},
        {"both markers", [](Knobs& k, World&) { k.anyValue = 0; }, {}},
        {"both markers, negative", [](Knobs& k, World&) { k.anyValue = -1; }, {}},
        {"enumeration at its first member",
         [](Knobs& k, World&) { k.mood = Mood::Calm; },
         {ZeroError("mood", "0", at)}},
        {"enumeration with CanBeZero", [](Knobs& k, World&) { k.moodZeroAllowed = Mood::Calm; }, {}},
        {"empty text", [](Knobs& k, World&) { k.title.clear(); }, {EmptyError("title", at)}},
        {"CanBeEmpty text", [](Knobs& k, World&) { k.optionalTitle.clear(); }, {}},
        {"other kinds are never checked",
         [](Knobs& k, World&) {
             // A negative, a null and zero elements would be reported in other fields or arrays;
             // in these kinds they pass. A lone null reference is fine, while a null inside an
             // array of links is not.
             k.wide = -5;
             k.flag = false;
             k.tint = Color::Clear();
             k.offset = {};
             k.target = nullptr;
             k.picture = nullptr;
             k.numbers = {0, -1};
         },
         {}},
        {"three null elements give one message",
         [](Knobs& k, World& w) {
             SceneObject* a = w.CreateObject("a");
             // Nulls at positions 0, 2 and 4 still give one message, and the same object appearing
             // twice gives none.
             k.links = {nullptr, a, nullptr, a, nullptr};
         },
         {NullElementError("links", at)}},
        {"a destroyed element counts as null",
         [](Knobs& k, World& w) {
             SceneObject* gone = w.CreateObject("gone");
             k.links = {gone};
             // Destroyed after it was stored and before the wake, so the array still has one entry
             // when validation looks at it, and that entry must count as null.
             w.DestroyImmediate(gone);
         },
         {NullElementError("links", at)}},
        {"an empty array is fine", [](Knobs& k, World&) { k.links.clear(); }, {}},
        {"CanHaveNullElements",
         [](Knobs& k, World&) {
             k.optionalLinks = {nullptr, nullptr};
         },
         {}},
        {"CanBeEmpty has no effect on arrays",
         [](Knobs& k, World&) { k.emptyAllowedLinks = {nullptr}; },
         {NullElementError("emptyAllowedLinks", at)}},
        {"a null sprite in an array",
         [&](Knobs& k, World&) {
             k.pictures = {Sprite::FromImage(image), nullptr};
         },
         {NullElementError("pictures", at)}},
        {"hidden, not stored and private fields are skipped",
         [](Knobs& k, World&) {
             k.hidden = 0;
             k.transient = -1;
             k.secret = 0;
         },
         {}},
        {"class-wide field",
         [](Knobs&, World&) { Knobs::sharedLimit = -4; },
         {NegativeError("sharedLimit", "-4", at)}},
        {"several problems, in field order",
         [](Knobs& k, World&) {
             // The edits are made in the order title, count, ratio, but the messages are expected
             // as count, ratio, title: the order follows the fields, not the changes. The value
             // -1e20 also pins the exponent form "-1E+20".
             k.title.clear();
             k.count = 0;
             k.ratio = -1e20;
         },
         {ZeroError("count", "0", at), NegativeError("ratio", "-1E+20", at), EmptyError("title", at)}},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, while the log belongs to the fixture and has to be cleared
        // by hand, or errors of earlier cases would be counted again.
        World w;
        log.Clear();
        // The class-wide field is shared by all instances, so the -4 of one case would otherwise
        // be reported in the next.
        Knobs::sharedLimit = 1;
        SceneObject* o = w.CreateDormantObject("knobs", nullptr, false);
        Knobs* knobs = o->AddComponent<Knobs>();
        c.set(*knobs, w);
        w.Wake(*o);
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors) << c.what;
        // Reported problems don't stop the set-up: the component counts as initialized even when
        // its fields were refused.
        EXPECT_TRUE(knobs->IsInitialized()) << c.what;
    }
    // The static outlives this test, so it is put back whichever case runs last.
    Knobs::sharedLimit = 1;
}

// The one message written out in full instead of built by ZeroError, so a mistake shared by the
// helper and its users would show here.
TEST_F(CheckedBehaviourTest, ZeroTapToleranceIsReportedWithFieldValueAndLocation) {
    TouchScreen* touch = Dormant<TouchScreen>("Main Camera");
    touch->tapTolerancePixels = 0;
    world.Wake(*touch->GetSceneObject());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "tapTolerancePixels is 0 in TouchScreen on object Main Camera. It can't be 0. "
                  "You should set it to something != 0 in the Inspector"});
}

// Both messages carry the name KnobsChild, and count is reported before extra.
TEST_F(CheckedBehaviourTest, InheritedFieldsAreCheckedUnderTheConcreteClassName) {
    KnobsChild* child = Dormant<KnobsChild>("kid");
    child->count = 0;
    child->extra = -2;
    world.Wake(*child->GetSceneObject());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{ZeroError("count", "0", "KnobsChild on object kid"),
                                        NegativeError("extra", "-2", "KnobsChild on object kid")}));
}

// ---- Order of set-up --------------------------------------------------------------------------

TEST_F(CheckedBehaviourTest, SubTreeIsValidatedBeforeTheParentsOnAwakeEvenWhenTheParentWakesFirst) {
    // The tree is panel (Outer and a TouchScreen), below it pad, and below that the inactive
    // hiddenPad. The tolerances are 0, -1 and 0, so each TouchScreen leaves one recognisable
    // error.
    Outer* outer = Dormant<Outer>("panel");
    SceneObject* panel = outer->GetSceneObject();
    // Being added after Outer, it would normally wake after it. Its error must still come before
    // Outer's OnAwake line, which shows that set-up runs ahead of the usual wake order.
    auto* sameObject = panel->AddComponent<TouchScreen>();  // after Outer on the same object
    sameObject->tapTolerancePixels = 0;
    TouchScreen* child = Dormant<TouchScreen>("pad", panel);
    child->tapTolerancePixels = -1;
    TouchScreen* hidden = Dormant<TouchScreen>("hiddenPad", child->GetSceneObject());
    hidden->tapTolerancePixels = 0;
    // Inactive, so the wake passes it by, yet it must still be validated as part of the sub-tree.
    hidden->GetSceneObject()->SetActive(false);

    world.Wake(*panel);

    // Three errors first, then three OnAwake lines. There is none for hiddenPad, and no error is
    // repeated when pad and the second component on panel wake.
    const std::vector<Line> expected = {
        {LogLevel::Error, ZeroError("tapTolerancePixels", "0", "TouchScreen on object panel")},
        {LogLevel::Error, NegativeError("tapTolerancePixels", "-1", "TouchScreen on object pad")},
        {LogLevel::Error, ZeroError("tapTolerancePixels", "0", "TouchScreen on object hiddenPad")},
        {LogLevel::Info, OnAwakeLine(*outer)},
        // The engine wakes the rest afterwards; each is checked only once.
        {LogLevel::Info, OnAwakeLine(*sameObject)},
        {LogLevel::Info, OnAwakeLine(*child)},
    };
    EXPECT_EQ(LinesOf(log), expected);
    // Set-up and waking are separate states: the hidden component has been through the first but
    // not the second.
    EXPECT_TRUE(hidden->IsInitialized());
    EXPECT_FALSE(hidden->IsAwake());
}

TEST_F(CheckedBehaviourTest, ReferencedCheckedComponentsAreSetUpBeforeOnAwake) {
    // The five objects have no parent in common, so the other four can be reached only through the
    // fields of Outer.
    Outer* outer = Dormant<Outer>("outer");
    TouchScreen* buddy = Dormant<TouchScreen>("buddy");
    TouchScreen* crew1 = Dormant<TouchScreen>("crew1");
    TouchScreen* crew2 = Dormant<TouchScreen>("crew2");
    TouchScreen* aside = Dormant<TouchScreen>("aside");
    // A refused value in each makes its set-up visible as one error line.
    for (TouchScreen* t : {buddy, crew1, crew2, aside}) t->tapTolerancePixels = 0;
    outer->buddy = buddy;
    // The null in the middle must be stepped over: crew2 is still set up, and no message about a
    // null element is expected for this array.
    outer->crew = {crew1, nullptr, crew2};
    outer->_aside = aside;

    // Only outer is woken. The four error lines expected below therefore come from following its
    // references, while the referenced objects stay dormant and log no OnAwake line.
    world.Wake(*outer->GetSceneObject());

    const std::vector<Line> expected = {
        {LogLevel::Error, ZeroError("tapTolerancePixels", "0", "TouchScreen on object buddy")},
        {LogLevel::Error, ZeroError("tapTolerancePixels", "0", "TouchScreen on object crew1")},
        {LogLevel::Error, ZeroError("tapTolerancePixels", "0", "TouchScreen on object crew2")},
        {LogLevel::Error, ZeroError("tapTolerancePixels", "0", "TouchScreen on object aside")},
        {LogLevel::Info, OnAwakeLine(*outer)},
    };
    EXPECT_EQ(LinesOf(log), expected);
    // They wake later without being checked again.
    log.Clear();
    world.Wake(*buddy->GetSceneObject());
    EXPECT_EQ(LinesOf(log), (std::vector<Line>{{LogLevel::Info, OnAwakeLine(*buddy)}}));
}

// Setting up a leads to b, and b leads back to a. A component already being set up has to be
// skipped, or the walk would go round without end.
TEST_F(CheckedBehaviourTest, ComponentsThatReferToEachOtherAreEachSetUpOnce) {
    Pair* a = Dormant<Pair>("a");
    Pair* b = Dormant<Pair>("b");
    a->other = b;
    b->other = a;
    world.Wake(*a->GetSceneObject());
    // By now b may have been reached through a; waking it must not add a second error. Neither
    // count is set in this test, so it is the default 0 that gets reported.
    world.Wake(*b->GetSceneObject());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{ZeroError("count", "0", "Pair on object a"),
                                        ZeroError("count", "0", "Pair on object b")}));
}

TEST_F(CheckedBehaviourTest, TheMessageInitCheckedBehaviourSetsUpADormantTreeWithoutWakingIt) {
    Outer* outer = Dormant<Outer>("root");
    TouchScreen* child = Dormant<TouchScreen>("child", outer->GetSceneObject());
    child->tapTolerancePixels = 0;

    // Starts the set-up by message alone, with no wake before it.
    outer->GetSceneObject()->BroadcastMessage("InitCheckedBehaviour", {}, true);

    // The child's error is there but no OnAwake line is, so the message validated the tree and
    // woke nothing.
    EXPECT_EQ(LinesOf(log), (std::vector<Line>{{LogLevel::Error, ZeroError("tapTolerancePixels", "0",
                                                                           "TouchScreen on object child")}}));
    EXPECT_TRUE(outer->IsInitialized());
    EXPECT_TRUE(child->IsInitialized());
    log.Clear();
    // The later wake adds only the two OnAwake lines, parent first. The child's tolerance is still
    // 0, and a second validation would have shown it.
    world.Wake(*outer->GetSceneObject());
    EXPECT_EQ(LinesOf(log), (std::vector<Line>{{LogLevel::Info, OnAwakeLine(*outer)},
                                               {LogLevel::Info, OnAwakeLine(*child)}}));
}

TEST_F(CheckedBehaviourTest, ClassAddedInRuntimeSkipsLinkingAndChecksButRunsOnAwake) {
    SceneObject* o = world.CreateObject("late");
    // Gives linking something to find. Without it, the null partner expected at the end could also
    // mean that the search came up empty.
    o->AddComponent<Partner>();
    auto* late = o->AddComponent<LateAdded>();  // wakes at once: the object is active

    EXPECT_EQ(LinesOf(log),
              (std::vector<Line>{
                  {LogLevel::Info, "LateAdded on object late can be added in runtime, it skips the set-up"},
                  {LogLevel::Info, OnAwakeLine(*late)}}));
    EXPECT_EQ(late->partner, nullptr);
    // Running OnAwake does not mark a component as initialized; only the set-up does, and this
    // class skips it.
    EXPECT_FALSE(late->IsInitialized());
}

// ---- Linking required components -------------------------------------------------------------

TEST_F(CheckedBehaviourTest, AutoLinkFillsSingleAndArrayFieldsFromRequiredComponents) {
    // Holds components of the right types on another object, to be stored in the fields that
    // linking must leave alone.
    SceneObject* elsewhere = world.CreateObject("elsewhere");
    auto* otherHelper = elsewhere->AddComponent<Helper>();
    auto* foreignPartner = elsewhere->AddComponent<Partner>();

    SceneObject* o = world.CreateDormantObject("linked", nullptr, false);
    // The order of adding matters: the single field takes the first Partner found, and the array
    // lists p1 before p2.
    auto* p1 = o->AddComponent<Partner>();
    o->AddComponent<Helper>();
    auto* p2 = o->AddComponent<SpecialPartner>();  // a subclass counts as the type
    auto* linker = o->AddComponent<Linker>();
    // Set to something other than null beforehand, so that either overwriting or clearing these
    // two fields would be noticed.
    linker->helper = otherHelper;
    linker->unmarked = foreignPartner;
    world.Wake(*o);

    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_EQ(linker->partner, p1);
    // Stops the test on a wrong size, since the two lines after it index the array.
    ASSERT_EQ(linker->partners.size(), 2u);
    EXPECT_EQ(linker->partners[0], p1);
    EXPECT_EQ(linker->partners[1], static_cast<Partner*>(p2));
    EXPECT_EQ(linker->_privatePartner, p1);
    EXPECT_EQ(linker->helper, otherHelper);       // Helper is not required by Linker
    EXPECT_EQ(linker->unmarked, foreignPartner);  // not marked AutoLink
}

TEST_F(CheckedBehaviourTest, MissingRequiredComponentLogsTheErrorAndLeavesNullLinks) {
    SceneObject* elsewhere = world.CreateObject("elsewhere");
    auto* foreignPartner = elsewhere->AddComponent<Partner>();
    Linker* linker = Dormant<Linker>("lonely");
    // Filled with a partner from another object, so the nulls expected below prove that a failed
    // link clears an old value and doesn't merely leave a field at its default.
    linker->partner = foreignPartner;
    linker->partners = {foreignPartner, foreignPartner};
    world.Wake(*linker->GetSceneObject());

    const std::string missing = MissingError("Partner", "Linker on object lonely");
    // One line per field and linking pass: the wake-up links, and the set-up message to the
    // object's sub-tree reaches the component itself and links again.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>(6, missing));
    EXPECT_EQ(linker->partner, nullptr);
    // With nothing to link, the array becomes empty; it does not keep its two places as nulls.
    EXPECT_TRUE(linker->partners.empty());
    EXPECT_EQ(linker->_privatePartner, nullptr);
}

TEST_F(CheckedBehaviourTest, EachClassLevelLinksWithItsOwnRequirements) {
    SceneObject* o = world.CreateDormantObject("levels", nullptr, false);
    auto* partner = o->AddComponent<Partner>();
    auto* helper = o->AddComponent<Helper>();
    auto* child = o->AddComponent<ChildLinker>();
    auto* plain = o->AddComponent<PlainChild>();
    world.Wake(*o);

    // The field _own stays null without an error: a level that requires nothing has nothing to
    // miss.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_EQ(child->helper, helper);
    EXPECT_EQ(child->partner, partner);  // public, inherited: linked with the subclass's requirements
    EXPECT_EQ(child->_own, nullptr);     // private to a level that requires nothing
    EXPECT_EQ(plain->_mine, partner);    // linked at the level that declares and requires it
}

TEST_F(CheckedBehaviourTest, LinkingRunsOnEveryCallButValidationOnlyOnce) {
    SceneObject* o = world.CreateDormantObject("again", nullptr, false);
    auto* p1 = o->AddComponent<Partner>();
    auto* relinker = o->AddComponent<Relinker>();
    world.Wake(*o);
    const std::string zero = ZeroError("count", "0", "Relinker on object again");
    // The whole error log is compared here and again at the end without clearing it in between, so
    // a repeated validation would show as a second zero line.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{zero});
    ASSERT_EQ(relinker->partners.size(), 1u);

    auto* p2 = o->AddComponent<Partner>();
    // Called directly on a component that is already awake and initialized. The array grows from
    // one partner to two, while count, still 0, is not reported again.
    relinker->InitCheckedBehaviour();
    ASSERT_EQ(relinker->partners.size(), 2u);
    EXPECT_EQ(relinker->partners[1], p2);

    // Through the message as well, and a required component that went missing is reported again.
    world.Destroy(p1);
    world.Destroy(p2);
    // Destroy leaves a component attached until the end of the frame, so a step is needed before
    // both partners are really gone.
    world.Step(0.016);
    o->BroadcastMessage("InitCheckedBehaviour");
    EXPECT_TRUE(relinker->partners.empty());
    // After the wake, the direct call and the message, the zero error still appears once. The
    // missing partner is reported by the last pass alone, because the first two found one.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{zero, MissingError("Partner", "Relinker on object again")}));
}

TEST_F(CheckedBehaviourTest, RequiredComponentLookupSkipsComponentsBeingDestroyed) {
    SceneObject* o = world.CreateObject("lookup");
    auto* first = o->AddComponent<Partner>();
    auto* second = o->AddComponent<SpecialPartner>();
    auto* relinker = o->AddComponent<Relinker>();
    // The object is active, so its components wake as they are added, and Relinker reports its
    // zero count then. Those lines would spoil the comparison at the end.
    log.Clear();
    world.Destroy(first);  // still attached until the end of the frame
    // The lookup passes over first, which is waiting to be destroyed, and accepts second because a
    // SpecialPartner counts as a Partner.
    EXPECT_EQ(relinker->GetRequiredComponent(Partner::StaticClass()), second);
    EXPECT_EQ(relinker->GetRequiredComponents(Partner::StaticClass()), std::vector<Component*>{second});
    // Only this search finds nothing. It returns null and logs the one error expected below, so
    // the two successful lookups must have logged none.
    EXPECT_EQ(relinker->GetRequiredComponent(Helper::StaticClass()), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{MissingError("Helper", "Relinker on object lookup")});
}

}  // namespace
