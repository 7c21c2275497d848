/* The functions the app's Java part calls: results of ads, the store and share posts,
 * points and pre-registration ids, the cross-promotion reward file, the ad priorities.
 * C linkage under their JNI names. The JNI types become plain C types of ours:
 * ZelJavaEnv* for the environment and ZelJavaObject for the calling class or object
 * (both unused and may be null), ZelJavaString for a Java string (UTF-8, borrowed for the
 * call; null reads as ""), ZelJavaIntArray* for an int array result.
 *
 * THREADING: every one of these must be called on the engine's main thread (from a
 * scheduler timer or Director::runOnMainLoop). They touch game objects, the save data, the
 * key-value store and the director without any lock or hand-off. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZelJavaEnv ZelJavaEnv; /* stands for the JNI environment; never read */
typedef void* ZelJavaObject;          /* stands for the calling class or object; never read */
typedef const char* ZelJavaString;    /* a Java string as UTF-8 text */

/* An int array handed to the Java part; release it with ZelJavaReleaseIntArray. */
typedef struct ZelJavaIntArray {
    int32_t length;    /* number of elements */
    int32_t* elements; /* length values (null when length is 0) */
} ZelJavaIntArray;

void ZelJavaReleaseIntArray(ZelJavaIntArray* array);

void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_dissmissInterstitial(ZelJavaEnv* env,
                                                                              ZelJavaObject thiz);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_completeAdMovie(ZelJavaEnv* env,
                                                                         ZelJavaObject thiz);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_cancelAdMovie(ZelJavaEnv* env,
                                                                       ZelJavaObject thiz);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_onSuccess(ZelJavaEnv* env,
                                                                   ZelJavaObject thiz,
                                                                   ZelJavaString productId);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_onCancel(ZelJavaEnv* env,
                                                                  ZelJavaObject thiz);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_exitApp(ZelJavaEnv* env,
                                                                 ZelJavaObject thiz);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_addCoin(ZelJavaEnv* env,
                                                                 ZelJavaObject thiz);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareOK(ZelJavaEnv* env,
                                                                 ZelJavaObject thiz);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_shareCancel(ZelJavaEnv* env,
                                                                     ZelJavaObject thiz);
/* The ad networks' order: adno values of the type-1, OS-2 priorities, lowest priority
 * first; an empty array when none are stored; null when it cannot be made. */
ZelJavaIntArray* Java_com_brevik_app_quentor_tarnix2_VyxVideoReward_setPriorityArray(
    ZelJavaEnv* env, ZelJavaObject thiz);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_setUniqueID(ZelJavaEnv* env,
                                                                     ZelJavaObject thiz,
                                                                     ZelJavaString uid);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_setPoint(ZelJavaEnv* env,
                                                                  ZelJavaObject thiz,
                                                                  ZelJavaString kind,
                                                                  ZelJavaString amount);
void Java_com_brevik_app_quentor_tarnix2_TamblorActivity_makeRewardInfoFile(
    ZelJavaEnv* env, ZelJavaObject thiz, ZelJavaString appId, ZelJavaString reward,
    ZelJavaString value, ZelJavaString limit);

#ifdef __cplusplus
}
#endif
