#include "sdk/KorvoSdkGiftResult.h"

#include "engine/log/Log.h"
#include "sdk/SdkFormat.h"

namespace Korvo {

void KorvoSdkGiftResult::OnGiftResult(bool success, int count, const std::string& productName) {
    engine::Log::Info(SdkFormat::Format(success ? "兑换成功,count={0}，productName={1}" : "兑换失败,count={0}，productName={1}",
                                        {std::to_string(count), productName}));
}

}  // namespace Korvo
