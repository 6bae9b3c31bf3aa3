/*
 * Sends scene events to two optional hooks held in seams. tell() calls the listener only if one
 * was filled. wipe() first reports the wipe as a "wipe" event with its target to one decimal (0
 * reads "0.0"), then moves the wipe if its owner installed a mover.
 */
#include "cutscenes/CutsceneEvents.h"

#include "core/FormatString.h"
#include "core/Seam.h"

namespace {

Seam<CutsceneEvents::Listener> listener{"CutsceneEvents::listener", SeamBase::FilledBy::Nobody};
Seam<CutsceneEvents::Wipe> wipeMover{"CutsceneEvents::wipe", SeamBase::FilledBy::Assembly};

}  // namespace

void CutsceneEvents::setListener(Listener newListener)
{
    listener.fill(std::move(newListener));
}

void CutsceneEvents::tell(double time, std::string_view kind, const std::u16string& detail)
{
    if (listener.filled())
        listener.get()(time, kind, detail);
}

void CutsceneEvents::setWipe(Wipe newWipe)
{
    wipeMover.fill(std::move(newWipe));
}

void CutsceneEvents::wipe(double time, float target)
{
    tell(time, "wipe", formatString(u"%.1f", double(target)));
    if (wipeMover.filled())
        wipeMover.get()(target);
}
