#pragma once

#include <filesystem>
#include <memory>

struct Picture;

/// Reads the pictures of a video file, one after another.
class VideoDecoder {
public:
    /// Throws `std::runtime_error`, saying why, when the file is missing or holds no video.
    explicit VideoDecoder(const std::filesystem::path& file);
    ~VideoDecoder();

    int Width() const;
    int Height() const;
    double FramesPerSecond() const;

    /// Moves on to the next frame. False at the end, or at data too damaged to go on.
    bool Advance();
    /// Scales the frame last advanced to into `picture`, keeping the size of that.
    void CopyFrame(Picture& picture);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
