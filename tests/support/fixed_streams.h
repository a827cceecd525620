// Streams that never touch the heap: input read from a buffer the caller
// keeps, and output that is counted and thrown away. With them only the game
// itself is measured, by the allocation test and by the benchmark.
#pragma once

#include <cstddef>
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

// Keeps no byte of what is written, only how many there were.
class discarding_output final : public std::streambuf {
public:
    std::size_t written() const { return written_; }

protected:
    std::streamsize xsputn(const char*, std::streamsize size) override
    {
        written_ += static_cast<std::size_t>(size);
        return size;
    }

    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) ++written_;
        return traits_type::not_eof(c);
    }

private:
    std::size_t written_ = 0;
};
