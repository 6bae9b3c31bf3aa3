/*
 * Keeps the chat line's maker in a seam that the program's assembly fills; setMaker fills it and
 * maker reads it back.
 */
#include "world/ChatLine.h"

#include "core/Seam.h"

namespace {
Seam<ChatLine::Maker> chatMaker{"ChatLine::maker", SeamBase::FilledBy::Assembly};
}  // namespace

void ChatLine::setMaker(Maker maker)
{
    chatMaker.fill(maker);
}

ChatLine::Maker ChatLine::maker()
{
    return chatMaker.get();
}
