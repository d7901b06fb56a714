#pragma once

#include <memory>
#include <string>
#include <vector>

// A sound clip: mono samples synthesised in code at start, named for logs and tests.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    float Length() const {
        return samples.empty() ? 0.0f : static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
    }
};

using ClipRef = std::shared_ptr<const AudioClip>;
