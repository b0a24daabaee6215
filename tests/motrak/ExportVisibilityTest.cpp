// The shared library hands out its flat interface and nothing else.

#include <gtest/gtest.h>

#include <dlfcn.h>

TEST(ExportVisibilityTest, OnlyTheVehicleFunctionsLeaveTheLibrary)
{
    void* lib = ::dlopen(MOTRAK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << ::dlerror();
    auto version = reinterpret_cast<int (*)()>(::dlsym(lib, "Vehicle_ClientGetVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), 528);
    EXPECT_NE(::dlsym(lib, "Vehicle_SearchFile"), nullptr);
    for (const char* media : {"Vehicle_StartStream", "Vehicle_GetH264Header", "Vehicle_PictureSnatch",
                              "Vehicle_DownloadFileByTime", "Vehicle_GetUpGradeStatus", "Vehicle_InputAudioData"})
        EXPECT_NE(::dlsym(lib, media), nullptr) << media;
    EXPECT_EQ(::dlsym(lib, "_ZN6motrak12MediaLibrary6GlobalEv"), nullptr);
    EXPECT_EQ(::dlsym(lib, "_ZN6motrak9LastError3GetEv"), nullptr);
    EXPECT_EQ(::dlsym(lib, "_ZN6motrak17ClientUnitManager8InstanceEv"), nullptr);
    ::dlclose(lib);
}
