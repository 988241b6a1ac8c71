-- wrk: every request posts the list download's form body. Its date is later
-- than any list's last change, so the list server answers "pc".
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "date=2099/12/31 23:59:59"
