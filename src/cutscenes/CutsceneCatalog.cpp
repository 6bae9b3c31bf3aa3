/*
 * Maps cutscene class names to functions that build those scenes. makers() holds one name–builder
 * pair per scene in a table built on first use. make() searches that table by name, and
 * classNames() copies the names out once, in the same order. Adding a scene means adding its
 * header and one entry to the table.
 */
#include "cutscenes/CutsceneCatalog.h"

#include "cutscenes/ContextCutsceneArrivingAtSol.h"
#include "cutscenes/ContextCutsceneBillboard.h"
#include "cutscenes/ContextCutsceneComets.h"
#include "cutscenes/ContextCutsceneEnterprise.h"
#include "cutscenes/ContextCutsceneFoodDetour.h"
#include "cutscenes/ContextCutsceneIntro1.h"
#include "cutscenes/ContextCutsceneIntro2.h"
#include "cutscenes/ContextCutsceneIntro3.h"
#include "cutscenes/ContextCutsceneIntro4.h"
#include "cutscenes/ContextCutsceneIntro5.h"
#include "cutscenes/ContextCutsceneIntro6.h"
#include "cutscenes/ContextCutsceneLost.h"
#include "cutscenes/ContextCutsceneMeanwhile1.h"
#include "cutscenes/ContextCutsceneMeanwhile2.h"
#include "cutscenes/ContextCutsceneMeanwhile3.h"
#include "cutscenes/ContextCutsceneMeanwhile4.h"
#include "cutscenes/ContextCutsceneMeteors.h"
#include "cutscenes/ContextCutsceneNap.h"
#include "cutscenes/ContextCutsceneTheEnd.h"
#include "cutscenes/ContextCutsceneWin.h"

#include <utility>

namespace CutsceneCatalog {

namespace {

// One instance per scene type gives every scene a plain function pointer with the same signature,
// so they fit in a single table. Each call returns a new heap object.
template <class Scene>
ContextCutscene* makeScene()
{
    return new Scene;
}

using Maker = ContextCutscene* (*)();

const std::vector<std::pair<std::u16string, Maker>>& makers()
{
    // Built once, on first call. Names are compared exactly, and if a name appears twice, make()
    // finds the first entry.
    static const std::vector<std::pair<std::u16string, Maker>> all = {
        {u"ContextCutsceneIntro1", makeScene<ContextCutsceneIntro1>},
        {u"ContextCutsceneIntro2", makeScene<ContextCutsceneIntro2>},
        {u"ContextCutsceneIntro3", makeScene<ContextCutsceneIntro3>},
        {u"ContextCutsceneIntro4", makeScene<ContextCutsceneIntro4>},
        {u"ContextCutsceneIntro5", makeScene<ContextCutsceneIntro5>},
        {u"ContextCutsceneIntro6", makeScene<ContextCutsceneIntro6>},
        {u"ContextCutsceneFoodDetour", makeScene<ContextCutsceneFoodDetour>},
        {u"ContextCutsceneMeanwhile1", makeScene<ContextCutsceneMeanwhile1>},
        {u"ContextCutsceneLost", makeScene<ContextCutsceneLost>},
        {u"ContextCutsceneComets", makeScene<ContextCutsceneComets>},
        {u"ContextCutsceneMeanwhile2", makeScene<ContextCutsceneMeanwhile2>},
        {u"ContextCutsceneBillboard", makeScene<ContextCutsceneBillboard>},
        {u"ContextCutsceneEnterprise", makeScene<ContextCutsceneEnterprise>},
        {u"ContextCutsceneMeanwhile3", makeScene<ContextCutsceneMeanwhile3>},
        {u"ContextCutsceneMeteors", makeScene<ContextCutsceneMeteors>},
        {u"ContextCutsceneNap", makeScene<ContextCutsceneNap>},
        {u"ContextCutsceneArrivingAtSol", makeScene<ContextCutsceneArrivingAtSol>},
        {u"ContextCutsceneMeanwhile4", makeScene<ContextCutsceneMeanwhile4>},
        {u"ContextCutsceneWin", makeScene<ContextCutsceneWin>},
        {u"ContextCutsceneTheEnd", makeScene<ContextCutsceneTheEnd>},
    };
    return all;
}

}  // namespace

// A linear search with a case-sensitive exact match. An unknown name returns nullptr rather than a
// scene.
ContextCutscene* make(std::u16string_view className)
{
    for (const auto& [name, maker] : makers())
        if (name == className)
            return maker();
    return nullptr;
}

const std::vector<std::u16string>& classNames()
{
    // Filled on the first call and kept for the rest of the program, in table order.
    static const std::vector<std::u16string> names = [] {
        std::vector<std::u16string> all;
        for (const auto& entry : makers())
            all.push_back(entry.first);
        return all;
    }();
    return names;
}

}  // namespace CutsceneCatalog
