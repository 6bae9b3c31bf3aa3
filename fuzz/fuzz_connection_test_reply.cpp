// Arbitrary bytes as the web service's reply to the connection test, and the
// same bytes as the payload of a well-formed container (magic, length and
// MD5 right), so that the ini reading behind the container is reached too.
// Never a crash; what is shown stays bounded.
#include "core/ByteBuffer.h"
#include "core/MD5Context.h"
#include "shell/ContextNetworkWizard1.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(const ByteBuffer& body)
{
    const ContextNetworkWizard1::Reply reply = ContextNetworkWizard1::readReply(body);
    if (reply.lines.size() > ContextNetworkWizard1::kMaxShownLines)
        std::abort();
    for (const std::u16string& line : reply.lines)
        if (line.size() > ContextNetworkWizard1::kMaxShownCharacters)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteBuffer raw;
    raw.append(data, uint32_t(size));
    check(raw);

    std::vector<uint8_t> container(24 + size);
    const uint32_t magic = ContextNetworkWizard1::kReplyMagic;
    const uint32_t length = uint32_t(size);
    for (int i = 0; i < 4; ++i) {
        container[size_t(i)] = uint8_t(magic >> (8 * i));
        container[size_t(4 + i)] = uint8_t(length >> (8 * i));
    }
    computeMD5(container.data() + 8, data, int32_t(size));
    if (size > 0)
        std::memcpy(container.data() + 24, data, size);
    ByteBuffer wrapped;
    wrapped.append(container.data(), uint32_t(container.size()));
    check(wrapped);
    return 0;
}
