#pragma once
// A fresh folder under the system's temporary folder for one test, removed afterwards.
// `path` ends with "/" as the program's Data and Config folders do.

#include "../support/ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempFolder {
public:
    explicit TempFolder(const std::string& suffix = "")
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("corvane-") + std::to_string(::getpid()) + "-" +
                           (info ? std::string(info->test_suite_name()) + "." + info->name() : "x") + suffix;
        for (char& c : name)
            if (c == '/')
                c = '_';
        root_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        path = root_.string() + "/";
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::string File(const std::string& name) const { return path + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(root_ / name); }
    std::string Read(const std::string& name) const { return ReadFile(root_ / name); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(root_ / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string path;

private:
    std::filesystem::path root_;
};
