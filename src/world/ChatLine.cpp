#include "world/ChatLine.h"

namespace {
ChatLine::Maker chatMaker = nullptr;
}  // namespace

void ChatLine::setMaker(Maker maker)
{
    chatMaker = maker;
}

ChatLine::Maker ChatLine::maker()
{
    return chatMaker;
}
