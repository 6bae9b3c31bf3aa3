#pragma once
// What an attach node needs of its parent besides the parent's transform:
// the parent's own attach node, whose angle it adds to its own. Enemies and
// groups implement it.

class AttachNode;

class AttachNodeOwner {
public:
    virtual AttachNode* getAttachNode() = 0;

protected:
    ~AttachNodeOwner() = default;
};
