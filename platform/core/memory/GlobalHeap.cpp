// Sections: the instance; allocation and reallocation; locks, sizes and
// freeing; test settings.
#include "core/memory/GlobalHeap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "win/constants.h"

namespace win {

// --- the instance ---------------------------------------------------------

GlobalHeap &GlobalHeap::Instance() noexcept {
    // Built in static storage and never destroyed, so that blocks freed by
    // other objects' destructors at exit still find their heap.
    alignas(GlobalHeap) static unsigned char storage[sizeof(GlobalHeap)];
    static GlobalHeap *heap = new (storage) GlobalHeap();
    return *heap;
}

HandleEntry *GlobalHeap::Find(HGLOBAL block) noexcept {
    HandleEntry *entry = handles_.Find(block);
    if (!entry && block != 0) ++invalidUses_;
    return entry;
}

// --- allocation and reallocation -----------------------------------------

void GlobalHeap::FillNew(void *data, size_t from, size_t to, bool zero) const noexcept {
    if (to <= from) return;
    if (zero)
        std::memset(static_cast<char *>(data) + from, 0, to - from);
    else if (checking_)
        std::memset(static_cast<char *>(data) + from, kUnwrittenFill, to - from);
}

void GlobalHeap::Retire(Storage storage) noexcept {
    if (checking_)
        quarantine_.Hold(storage);
    else
        store_.Release(storage);
}

HGLOBAL GlobalHeap::Allocate(WORD flags, DWORD bytes) noexcept {
    if (hooksActive_ && !Admit(0, bytes)) return 0;
    Storage storage = store_.Allocate(bytes);
    if (!storage.data) return 0;
    HANDLE block = handles_.Acquire();
    if (block == 0) {
        store_.Release(storage);
        return 0;
    }
    HandleEntry *entry = handles_.Find(block);
    entry->data = storage.data;
    entry->kind = storage.kind;
    entry->size = bytes;
    entry->moveable = (flags & GMEM_MOVEABLE) ? 1 : 0;
    FillNew(storage.data, 0, bytes, (flags & GMEM_ZEROINIT) != 0);
    liveBytes_ += bytes;
    return block;
}

HGLOBAL GlobalHeap::Reallocate(HGLOBAL block, DWORD bytes, WORD flags) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry) return 0;
    if (flags & GMEM_MODIFY) {
        entry->moveable = (flags & GMEM_MOVEABLE) ? 1 : 0;
        return block;
    }
    if (hooksActive_ && !Admit(entry->size, bytes)) return 0;
    const bool zero = (flags & GMEM_ZEROINIT) != 0;
    Storage current{entry->data, entry->kind};
    const bool fits = bytes <= BlockStore::Capacity(current);
    const bool mayMove = entry->locks == 0 && (entry->moveable || (flags & GMEM_MOVEABLE));

    if (mayMove && (checking_ || !fits || BlockStore::Oversized(current, bytes))) {
        if (checking_ || current.kind != Storage::kBig || bytes <= kMaxSmallBlock)
            return MoveBlock(block, bytes, zero);
        // Big to big: realloc may grow or shrink without copying.
        if (!store_.ResizeBig(current, bytes)) return 0;
        entry->data = current.data;
    } else if (!fits) {
        return 0;  // locked or fixed, and no room where it is
    }
    FillNew(entry->data, entry->size, bytes, zero);
    liveBytes_ = liveBytes_ - entry->size + bytes;
    entry->size = bytes;
    return block;
}

HGLOBAL GlobalHeap::MoveBlock(HGLOBAL block, size_t bytes, bool zero) noexcept {
    Storage fresh = store_.Allocate(bytes);
    if (!fresh.data) return 0;
    HandleEntry *entry = handles_.Find(block);
    std::memcpy(fresh.data, entry->data, std::min<size_t>(entry->size, bytes));
    FillNew(fresh.data, entry->size, bytes, zero);
    Retire(Storage{entry->data, entry->kind});
    liveBytes_ = liveBytes_ - entry->size + bytes;
    entry->data = fresh.data;
    entry->kind = fresh.kind;
    entry->size = static_cast<uint32_t>(bytes);
    return block;
}

// --- locks, sizes and freeing --------------------------------------------

void *GlobalHeap::Lock(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry || entry->locks == UINT8_MAX) return nullptr;  // the count has one byte
    ++entry->locks;
    return entry->data;
}

BOOL GlobalHeap::Unlock(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry || entry->locks == 0) return FALSE;
    --entry->locks;
    return entry->locks != 0;
}

HGLOBAL GlobalHeap::Free(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry) return block;
    // A locked block is freed too: an expanded line's text is freed while
    // it still holds its expansion lock.
    Retire(Storage{entry->data, entry->kind});
    liveBytes_ -= entry->size;
    handles_.Release(block);
    return 0;
}

DWORD GlobalHeap::Size(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    return entry ? entry->size : 0;
}

WORD GlobalHeap::Flags(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    return entry ? entry->locks : 0;
}

// --- test settings -------------------------------------------------------

bool GlobalHeap::Admit(size_t oldBytes, size_t newBytes) noexcept {
    if (failCountdown_ > 0 && --failCountdown_ == 0) {
        UpdateHooksActive();
        return false;
    }
    if (successesLeft_ == 0) return false;
    if (successesLeft_ > 0) --successesLeft_;
    if (capBytes_ != kNoCap && newBytes > oldBytes &&
        liveBytes_ + (newBytes - oldBytes) > capBytes_)
        return false;
    return true;
}

void GlobalHeap::UpdateHooksActive() noexcept {
    hooksActive_ = failCountdown_ > 0 || successesLeft_ >= 0 || capBytes_ != kNoCap;
}

void GlobalHeap::FailAllocation(unsigned nth) noexcept {
    failCountdown_ = nth;
    UpdateHooksActive();
}

void GlobalHeap::FailAllocationsAfter(long count) noexcept {
    successesLeft_ = count < 0 ? -1 : count;
    UpdateHooksActive();
}

void GlobalHeap::CapBytes(size_t bytes) noexcept {
    capBytes_ = bytes;
    UpdateHooksActive();
}

void GlobalHeap::SetChecking(bool on) noexcept {
    if (checking_ && !on) quarantine_.Flush();
    checking_ = on;
}

void GlobalHeap::Reset() noexcept {
    quarantine_.Forget();
    store_.ReleaseAll();
    handles_.Clear();
    liveBytes_ = 0;
    invalidUses_ = 0;
    checking_ = false;
    failCountdown_ = 0;
    successesLeft_ = -1;
    capBytes_ = kNoCap;
    UpdateHooksActive();
}

size_t GlobalHeap::FootprintBytes() const noexcept {
    return store_.FootprintBytes() + handles_.FootprintBytes();
}

}  // namespace win
