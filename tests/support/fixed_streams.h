// Streams that never touch the heap: input read from a buffer the caller
// keeps, and output that is counted and thrown away. With them only the game
// itself is measured, by the allocation test, the benchmark and the fuzzer.
#pragma once

#include <cstddef>
#include <limits>
#include <streambuf>
#include <string_view>

// Reads the bytes of a buffer that outlives it; rewind() starts over.
class fixed_input final : public std::streambuf {
public:
    explicit fixed_input(std::string_view bytes) : bytes_(bytes) { rewind(); }

    void rewind()
    {
        // The game only reads, so the bytes are never written through this.
        char* first = const_cast<char*>(bytes_.data());
        setg(first, first, first + bytes_.size());
    }

private:
    std::string_view bytes_;
};

// Keeps no byte of what is written, only how many there were. Given a
// budget, it fails like a full disk once a write would go beyond it.
class discarding_output final : public std::streambuf {
public:
    discarding_output() = default;
    explicit discarding_output(std::size_t budget) : budget_(budget) {}

    std::size_t written() const { return written_; }

protected:
    std::streamsize xsputn(const char*, std::streamsize size) override
    {
        const auto wanted = static_cast<std::size_t>(size);
        if (wanted > budget_ - written_) {
            budget_ = written_;
            return 0;
        }
        written_ += wanted;
        return size;
    }

    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    std::size_t written_ = 0;
    std::size_t budget_ = std::numeric_limits<std::size_t>::max();
};
