#include "cutscenes/CutsceneEvents.h"

#include "core/FormatString.h"

namespace {

CutsceneEvents::Listener& listener()
{
    static CutsceneEvents::Listener instance;
    return instance;
}

CutsceneEvents::Wipe& wipeMover()
{
    static CutsceneEvents::Wipe instance;
    return instance;
}

}  // namespace

void CutsceneEvents::setListener(Listener newListener)
{
    listener() = std::move(newListener);
}

void CutsceneEvents::tell(double time, std::string_view kind, const std::u16string& detail)
{
    if (listener())
        listener()(time, kind, detail);
}

void CutsceneEvents::setWipe(Wipe newWipe)
{
    wipeMover() = std::move(newWipe);
}

void CutsceneEvents::wipe(double time, float target)
{
    tell(time, "wipe", formatString(u"%.1f", double(target)));
    if (wipeMover())
        wipeMover()(target);
}
