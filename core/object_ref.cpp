/*
 * Each reference is a node in a doubly linked list headed by its target, so linking and unlinking
 * take constant time.
 */
#include "core/object_ref.h"

// Detach moves references_ on to the next node, which ends the loop.
cReferable::~cReferable() {
    while (cObjectRefBase* reference = references_) reference->Detach();
}

void cObjectRefBase::Point(cReferable* target) {
    if (target == target_) return;
    Detach();
    if (!target) return;
    target_ = target;
    next_ = target->references_;
    if (next_) next_->previous_ = this;
    target->references_ = this;
}

void cObjectRefBase::Detach() {
    if (!target_) return;
    if (previous_) previous_->next_ = next_;
    else target_->references_ = next_;
    if (next_) next_->previous_ = previous_;
    previous_ = next_ = nullptr;
    target_ = nullptr;
}
