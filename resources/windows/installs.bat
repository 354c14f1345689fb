@echo off
rem Installs the Lullmark service from this folder and starts it; needs an administrator.
if not exist "%~dp0lullmark-service.exe" (
    echo lullmark-service.exe is missing beside installs.bat: nothing was installed. 1>&2
    exit /b 1
)
"%~dp0lullmark-service.exe" install %*
exit /b %errorlevel%
