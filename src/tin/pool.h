// Records handed out from blocks and taken back for reuse. Each keeps its address, and has a small
// number that can stand for it in a file.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace kro {

// T has a member `handle`, which is never 0.
template <class T>
class Pool {
public:
    T& take() {
        if (spare_.empty()) {
            T& fresh = records_.emplace_back();
            fresh.handle = static_cast<std::int32_t>(records_.size());
            return fresh;
        }
        T& reused = *spare_.back();
        spare_.pop_back();
        return reused;
    }

    void give_back(T& record) {
        record = T{.handle = record.handle};
        spare_.push_back(&record);
    }

    T* find(std::int32_t handle) {
        return handle > 0 && handle <= std::ssize(records_) ? &records_[handle - 1] : nullptr;
    }

private:
    std::deque<T> records_;
    std::vector<T*> spare_;
};

}  // namespace kro
