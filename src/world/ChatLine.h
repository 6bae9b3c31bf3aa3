#pragma once
// The chat line a client types into, which the world root opens and the shell
// builds. The program's assembly installs how it is made.

class ChatLine {
public:
    using Maker = ChatLine* (*)();
    // How a client opens its chat line; none opens without a maker.
    static void setMaker(Maker maker);
    static Maker maker();

    virtual ~ChatLine() = default;
    virtual bool isFinished() const = 0;
    virtual void tickFrame(double time, double dt) = 0;
    virtual void renderFrame() = 0;
};
